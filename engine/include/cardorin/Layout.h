#pragma once
// Layout units: the safe area scaled to at least 640 x 1136 with one side exact, origin at the
// screen centre, y up. One scale factor maps the screen's pixels to them. Every screen measure
// in layout units (the host's containers, the window's view, the game's layout) comes from here.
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

// One screen in layout units.
struct ScreenLayout {
  float unitsPerPixel = 1;
  Vec2 screenSize{kDesignWidth, kDesignHeight};
  Vec2 safeSize{kDesignWidth, kDesignHeight};
  Vec2 safeCentre;  // from the screen's centre, y up
};

// The screen's layout; a screen that reports an empty safe area is laid out whole (and logged),
// one with no pixels at all gets the design size.
ScreenLayout MeasureLayout(const ScreenInfo& screen);

inline Vec2 LayoutScreenSize(const ScreenInfo& s) {
  return MeasureLayout(s).screenSize;
}

// The orthographic view: the target shows `2 * halfHeight` layout units from top to bottom,
// centred, y up.
struct ScreenView {
  int width = 0, height = 0;  // target pixels
  float pixelsPerUnit = 1;

  static ScreenView For(int targetWidth, int targetHeight, float halfHeight) {
    ScreenView v;
    v.width = targetWidth;
    v.height = targetHeight;
    v.pixelsPerUnit = halfHeight > 0 ? targetHeight / (2 * halfHeight) : 1;
    return v;
  }
  Affine LayoutToTarget() const {
    return {pixelsPerUnit, 0, 0, -pixelsPerUnit, width * 0.5f, height * 0.5f};
  }
  Vec2 ToLayout(Vec2 pixel) const {
    return {(pixel.x - width * 0.5f) / pixelsPerUnit, (height * 0.5f - pixel.y) / pixelsPerUnit};
  }
  Vec2 ToTarget(Vec2 layout) const { return LayoutToTarget().Apply(layout); }
};

// How many layout units the view shows from the centre to the top edge: the camera's, or half
// the screen's layout height while the game has set none.
inline float ViewHalfHeight(const ScreenInfo& s) {
  const float half = s.OrthographicHalfHeight();
  return half > 0 ? half : LayoutScreenSize(s).y * 0.5f;
}

// The pixels drawn per layout unit: what a picture made at run time is sized for.
inline float DrawnPixelsPerUnit(const ScreenInfo& s) {
  return static_cast<float>(s.DrawnHeight()) / (2 * ViewHalfHeight(s));
}

}  // namespace cardorin
