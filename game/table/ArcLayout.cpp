/*
 * Each frame overwrites every non-null child's y and z, so other code can steer a child only along
 * x.
 */
#include "ArcLayout.h"

#include <algorithm>
#include <cmath>

#include "cardorin/Node.h"

namespace cardorin {

float ArcLayout::ArcHeight(float u) {
  constexpr float kDegreesPerSpacing = 3.5f / 80;  // 3.5 degrees for every chip spacing
  constexpr float kRadians = 3.14159265358979f / 180;
  const float a = u * kDegreesPerSpacing * kRadians;
  // At u = 800 the angle is 35 degrees and the rise about 181, so 95 is returned.
  return std::min((1 - std::cos(a)) * 1000, 95.0f);
}

void ArcLayout::Update(float /*dt*/) {
  const float bx = node()->localPosition.x;
  for (Node* child : node()->Children()) {
    if (!child) continue;
    const float x = child->localPosition.x;
    child->localPosition = {x, ArcHeight(bx + x), 0};
  }
}

}  // namespace cardorin
