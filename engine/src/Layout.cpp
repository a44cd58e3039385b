#include "cardorin/Layout.h"

#include "cardorin/Log.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

// The safe area as reported, or the whole screen when the report is empty.
PixelRect UsableSafeArea(const ScreenInfo& screen) {
  const PixelRect safe = screen.SafeArea();
  if (safe.width > 0 && safe.height > 0) return safe;
  GetPlatform().log().Warning(
      "The screen reports an empty safe area; laying out on the whole screen");
  return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace

ScreenLayout MeasureLayout(const ScreenInfo& screen) {
  ScreenLayout m;
  const PixelRect safe = UsableSafeArea(screen);
  if (safe.width <= 0 || safe.height <= 0) return m;  // no screen to speak of: the design size
  const float a = LayoutUnitsPerPixel(safe);
  m.unitsPerPixel = a;
  m.safeSize = {safe.width * a, safe.height * a};
  m.screenSize = {static_cast<float>(screen.Width()) * a, static_cast<float>(screen.Height()) * a};
  m.safeCentre = Vec2{safe.x * a, safe.y * a} - (m.screenSize - m.safeSize) * 0.5f;
  return m;
}

}  // namespace cardorin
