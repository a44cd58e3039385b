#pragma once
// Behaviour attached to a node. Lives as long as its node (or until destroyed on its own).
#include <limits>

#include "cardorin/Object.h"
#include "cardorin/Sequence.h"

namespace cardorin {

class Node;
class Scene;

class Component : public Object {
 public:
  ~Component() override = default;

  Node* node() const { return node_; }
  Scene* scene() const;
  bool enabled = true;

  // Called once before the first frame update.
  virtual void Start() {}
  // Called every frame while the node is visible.
  virtual void Update(float /*dt*/) {}
  // Seconds until an Update would next change anything if nothing else happened: 0 while the
  // component moves something every frame, kNothingDue while only input, a sequence or another
  // component can change what it shows. A window sleeps until the soonest of these, so a
  // component whose Update animates must say so here.
  virtual double NextChangeIn() const { return kNothingDue; }
  static constexpr double kNothingDue = std::numeric_limits<double>::infinity();
  // Called when the component or its node is being destroyed.
  virtual void OnDestroy() {}
  // The game goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The screen changed its size or safe area (a browser's viewport resized or turned); its
  // containers already have their new size.
  virtual void OnScreenResized() {}

  // Starts a timed sequence owned by this component's node.
  Sequence StartSequence(Task task);

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool started_ = false;
};

}  // namespace cardorin
