// The layout of a screen in layout units, and the banner height that replaces its estimate.
#include "ScreenGeometry.h"

#include <algorithm>

#include "cardorin/Layout.h"

namespace cardorin {
namespace {

constexpr float kBannerDp = 90;
constexpr float kBannerMaxShare = 0.15f;
constexpr float kBannerMin = 100;
constexpr float kBannerMargin = 5;

// The floor is applied last, so it beats the share on a short screen: at height 600 the share
// allows 90, yet the result is 100.
float ClampBanner(float estimate, float winHeight) {
  return std::max(std::min(estimate, kBannerMaxShare * winHeight), kBannerMin);
}

}  // namespace

// At 160 dpi a dp is one pixel. At 320 dpi the banner is 180 pixels, which 0.5 units per pixel
// turns into 90 units, raised to 100.
float EstimateBannerHeight(float dpi, float unitsPerPixel, float winHeight) {
  return ClampBanner(unitsPerPixel * dpi * kBannerDp / 160, winHeight);
}

float MeasuredBannerHeight(float bannerHeight, bool pixel, int screenHeightPixels, float dpi,
                           float winHeight) {
  const float unitsPerPixel =
      screenHeightPixels > 0 ? winHeight / static_cast<float>(screenHeightPixels) : 1;
  // Only a height in pixels gets the margin: 150 pixels at 0.5 units each give 80.
  if (bannerHeight > 0 && pixel) return bannerHeight * unitsPerPixel + kBannerMargin;
  if (bannerHeight > 0) return bannerHeight;
  return ClampBanner(dpi * kBannerDp / 160 * unitsPerPixel, winHeight);
}

ScreenGeometry MeasureScreen(const ScreenInfo& screen) {
  const ScreenLayout layout = MeasureLayout(screen);
  ScreenGeometry m;
  m.unitsPerPixel = layout.unitsPerPixel;
  m.winSize = layout.screenSize;
  m.safeSize = layout.safeSize;
  m.safePosition = layout.safeCentre;
  m.bannerHeight = EstimateBannerHeight(screen.Dpi(), m.unitsPerPixel, m.winSize.y);
  return m;
}

}  // namespace cardorin
