#pragma once
// The game's screen: the engine's layout of it, and the room kept for the banner ad at the bottom
// of the safe area.
#include "cardorin/Layout.h"
#include "cardorin/Math.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {

struct ScreenGeometry {
  float unitsPerPixel = 1;
  Vec2 winSize{640, 1136};
  Vec2 safeSize{640, 1136};
  Vec2 safePosition;  // the safe area's centre from the screen's centre, y up
  float bannerHeight = 100;
};

ScreenGeometry MeasureScreen(const ScreenInfo& screen);

// A 90 dp banner in layout units, at most 15 % of the screen height unless that is below 100,
// and never below 100.
float EstimateBannerHeight(float dpi, float unitsPerPixel, float winHeight);

// The banner height once a banner has loaded: `bannerHeight` in pixels (`pixel`) or layout
// units, the estimate again when it is not positive.
float MeasuredBannerHeight(float bannerHeight, bool pixel, int screenHeightPixels, float dpi,
                           float winHeight);

}  // namespace cardorin
