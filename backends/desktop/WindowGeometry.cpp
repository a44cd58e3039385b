/*
 * Works out pixel sizes for the emulated phone: the window to open for it, and the upright part of
 * its screen that the game uses.
 */
#include "WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace cardorin {

WindowSize PlanWindowSize(int phoneWidth, int phoneHeight, float requestedScale, int usableWidth,
                          int usableHeight) {
  float scale = requestedScale;
  if (scale <= 0) {
    scale = 1;
    // A 1080x2400 phone on a 1920x1080 area is bound by height: 0.9 * 1080 / 2400 = 0.405, a
    // 437x972 window. With no known area the scale stays 1.
    if (usableWidth > 0 && usableHeight > 0)
      scale = std::min({1.0f, 0.9f * usableWidth / phoneWidth, 0.9f * usableHeight / phoneHeight});
  }
  WindowSize w;
  w.scale = scale;
  w.width = std::max(1, static_cast<int>(std::lround(phoneWidth * scale)));
  w.height = std::max(1, static_cast<int>(std::lround(phoneHeight * scale)));
  return w;
}

PortraitScreen FitPortrait(int width, int height, PixelRect safe) {
  if (width <= height) return {width, height, safe};
  PortraitScreen band;
  band.height = height;
  band.width = std::max(1, static_cast<int>(std::lround(height * kDesignWidth / kDesignHeight)));
  const float left = static_cast<float>(width - band.width) / 2;
  // Clips the safe area to the band, then counts from the band's left edge. If the two do not
  // overlap, the band's full width is used.
  const float from = std::max(safe.x, left) - left;
  const float to = std::min(safe.x + safe.width, left + static_cast<float>(band.width)) - left;
  band.safe = to > from ? PixelRect{from, safe.y, to - from, safe.height}
                        : PixelRect{0, safe.y, static_cast<float>(band.width), safe.height};
  return band;
}

}  // namespace cardorin
