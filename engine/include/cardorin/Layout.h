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

}  // namespace cardorin
