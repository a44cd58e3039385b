#pragma once
// The window's size for the phone it emulates, and the mapping between its pixels and the
// scene's layout units. Free of SDL, so it reads the same in every backend.
#include "cardorin/Math.h"

namespace cardorin {

struct WindowSize {
  int width = 0, height = 0;
  float scale = 1;  // window pixels per phone pixel
};

// The phone's pixels times `requestedScale`, or (when that is 0) scaled down to fit nine
// tenths of the usable monitor area, never up.
WindowSize PlanWindowSize(int phoneWidth, int phoneHeight, float requestedScale, int usableWidth,
                          int usableHeight);

// The orthographic view: the target shows `2 * halfHeight` layout units from top to bottom,
// centred, y up.
struct ScreenView {
  int width = 0, height = 0;  // target pixels
  float pixelsPerUnit = 1;

  static ScreenView For(int targetWidth, int targetHeight, float halfHeight);
  Affine LayoutToTarget() const {
    return {pixelsPerUnit, 0, 0, -pixelsPerUnit, width * 0.5f, height * 0.5f};
  }
  Vec2 ToLayout(Vec2 pixel) const {
    return {(pixel.x - width * 0.5f) / pixelsPerUnit, (height * 0.5f - pixel.y) / pixelsPerUnit};
  }
  Vec2 ToTarget(Vec2 layout) const { return LayoutToTarget().Apply(layout); }
};

}  // namespace cardorin
