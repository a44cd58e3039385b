#pragma once
// The ready-made particle effect "PreFabParticle": a short burst of spark pictures flying out
// from the centre of its parent, fading as they go; the effect's node removes itself after.
// Where the resources have no such effect it does nothing at all.
#include <memory>

#include "cardorin/Component.h"
#include "cardorin/Resources.h"

namespace cardorin {

class Node;

class SparkBurst : public Component {
 public:
  static constexpr const char* kName = "PreFabParticle";
  static constexpr const char* kSparkPicture = "Images/effects/spark";
  static constexpr int kSparks = 12;
  static constexpr float kLifetime = 0.8f;  // seconds until the effect's node is gone

  // Creates the effect as a child of `parent`; null (and nothing created) when it is missing.
  static Node* Instantiate(Node* parent);

  // Throws the sparks out from this component's node.
  void Burst(const std::shared_ptr<Sprite>& spark);
};

}  // namespace cardorin
