#include "ScreenMetrics.h"

#include <algorithm>

namespace cardorin {
namespace {

constexpr float kBannerDp = 90;
constexpr float kBannerMaxShare = 0.15f;
constexpr float kBannerMin = 100;
constexpr float kBannerMargin = 5;

// A 90 dp banner in layout units, at most 15 % of the screen height unless that is below 100,
// and never below 100.
float EstimateBannerHeight(float dpi, float unitsPerPixel, float screenHeight) {
  const float estimate = unitsPerPixel * dpi * kBannerDp / 160;
  return std::max(std::min(estimate, kBannerMaxShare * screenHeight), kBannerMin);
}

}  // namespace

ScreenMetrics ScreenMetrics::Measure(const ScreenInfo& screen) {
  const ScreenLayout layout = MeasureLayout(screen);
  ScreenMetrics m;
  m.unitsPerPixel_ = layout.unitsPerPixel;
  m.size_ = layout.screenSize;
  m.safeSize_ = layout.safeSize;
  m.safeCentre_ = layout.safeCentre;
  m.bannerHeight_ = EstimateBannerHeight(screen.Dpi(), m.unitsPerPixel_, m.size_.y);
  return m;
}

void ScreenMetrics::FitBanner(float height, bool pixel, const ScreenInfo& screen) {
  // The banner reports pixels of the whole screen, whatever its safe area.
  const int pixels = screen.Height();
  const float unitsPerPixel = pixels > 0 ? size_.y / static_cast<float>(pixels) : 1;
  if (height > 0 && pixel)
    bannerHeight_ = height * unitsPerPixel + kBannerMargin;
  else if (height > 0)
    bannerHeight_ = height;
  else
    bannerHeight_ = EstimateBannerHeight(screen.Dpi(), unitsPerPixel, size_.y);
}

}  // namespace cardorin
