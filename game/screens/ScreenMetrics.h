#pragma once
// The game's screen in layout units: the whole screen, its safe area, and the room kept for the
// banner ad at the bottom of the safe area (estimated at start, measured once a banner loads).
#include "cardorin/Layout.h"
#include "cardorin/Math.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {

class ScreenMetrics {
 public:
  // The screen as it reports itself now, with the banner's room estimated from its density.
  static ScreenMetrics Measure(const ScreenInfo& screen);

  // The room for a banner that has loaded: `height` in pixels (`pixel`) or layout units, the
  // estimate again when it is not positive.
  void FitBanner(float height, bool pixel, const ScreenInfo& screen);

  float unitsPerPixel() const { return unitsPerPixel_; }
  Vec2 size() const { return size_; }
  Vec2 safeSize() const { return safeSize_; }
  Vec2 safeCentre() const { return safeCentre_; }  // from the screen's centre, y up
  float bannerHeight() const { return bannerHeight_; }
  // The top of the banner's room: the safe area's bottom edge raised by the banner.
  float AboveBanner() const { return bannerHeight_ + safeCentre_.y - safeSize_.y * 0.5f; }

 private:
  float unitsPerPixel_ = 1;
  Vec2 size_{kDesignWidth, kDesignHeight};
  Vec2 safeSize_{kDesignWidth, kDesignHeight};
  Vec2 safeCentre_;
  float bannerHeight_ = 100;
};

}  // namespace cardorin
