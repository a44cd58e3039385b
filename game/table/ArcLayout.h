#pragma once
// Bends a horizontal row of nodes into an arc: every frame each child of the row is lifted by
// its horizontal distance from the middle of the row's parent, up to a cap. The distance
// includes the row's own position, so the arc stays put while the row scrolls or moves.
#include "cardorin/Component.h"

namespace cardorin {

class ArcLayout : public Component {
 public:
  // Height of a child `u` units from the middle: (1 - cos(u x 3.5 / 80 degrees)) x 1000, at
  // most 95.
  static float ArcHeight(float u);

  void Update(float dt) override;
};

}  // namespace cardorin
