// The layout of a screen in layout units, and the banner height that replaces its estimate.
#include "ScreenGeometry.h"

#include <algorithm>

#include "cardorin/Layout.h"
#include "cardorin/Log.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

constexpr float kBannerDp = 90;
constexpr float kBannerMaxShare = 0.15f;
constexpr float kBannerMin = 100;
constexpr float kBannerMargin = 5;

float ClampBanner(float estimate, float winHeight) {
  return std::max(std::min(estimate, kBannerMaxShare * winHeight), kBannerMin);
}

// The safe area as reported, or the whole screen when the report is empty.
PixelRect UsableSafeArea(const ScreenInfo& screen) {
  const PixelRect safe = screen.SafeArea();
  if (safe.width > 0 && safe.height > 0) return safe;
  const PixelRect whole{0, 0, static_cast<float>(screen.Width()),
                        static_cast<float>(screen.Height())};
  if (Log* log = GetPlatform().log)
    log->Warning("The screen reports an empty safe area; laying out on the whole screen");
  return whole;
}

}  // namespace

float EstimateBannerHeight(float dpi, float unitsPerPixel, float winHeight) {
  return ClampBanner(unitsPerPixel * dpi * kBannerDp / 160, winHeight);
}

float MeasuredBannerHeight(float bannerHeight, bool pixel, int screenHeightPixels, float dpi,
                           float winHeight) {
  const float unitsPerPixel =
      screenHeightPixels > 0 ? winHeight / static_cast<float>(screenHeightPixels) : 1;
  if (bannerHeight > 0 && pixel) return bannerHeight * unitsPerPixel + kBannerMargin;
  if (bannerHeight > 0) return bannerHeight;
  return ClampBanner(dpi * kBannerDp / 160 * unitsPerPixel, winHeight);
}

ScreenGeometry MeasureScreen(const ScreenInfo& screen) {
  ScreenGeometry m;
  const PixelRect safe = UsableSafeArea(screen);
  if (safe.width <= 0 || safe.height <= 0) return m;  // no screen to speak of: the design size
  m.unitsPerPixel = LayoutUnitsPerPixel(safe);
  const float a = m.unitsPerPixel;
  m.safeSize = {safe.width * a, safe.height * a};
  m.winSize = {static_cast<float>(screen.Width()) * a, static_cast<float>(screen.Height()) * a};
  m.safePosition = Vec2{safe.x * a, safe.y * a} - (m.winSize - m.safeSize) * 0.5f;
  m.bannerHeight = EstimateBannerHeight(screen.Dpi(), a, m.winSize.y);
  return m;
}

}  // namespace cardorin
