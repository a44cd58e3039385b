#pragma once
// Layout units: the safe area scaled to at least 640 x 1136 with one side exact, origin at the
// screen centre, y up. One scale factor maps the screen's pixels to them.
#include "cardorin/Math.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
constexpr float kDesignAspect = 0.5633803f;

// Layout units per pixel for a safe area.
inline float LayoutUnitsPerPixel(const PixelRect& safe) {
  return safe.width / safe.height > kDesignAspect ? kDesignHeight / safe.height
                                                  : kDesignWidth / safe.width;
}

inline Vec2 LayoutScreenSize(const ScreenInfo& s) {
  const float a = LayoutUnitsPerPixel(s.SafeArea());
  return {static_cast<float>(s.Width()) * a, static_cast<float>(s.Height()) * a};
}

}  // namespace cardorin
