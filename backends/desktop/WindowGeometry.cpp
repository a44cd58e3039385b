#include "WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace cardorin {

WindowSize PlanWindowSize(int phoneWidth, int phoneHeight, float requestedScale, int usableWidth,
                          int usableHeight) {
  float scale = requestedScale;
  if (scale <= 0) {
    scale = 1;
    if (usableWidth > 0 && usableHeight > 0)
      scale = std::min({1.0f, 0.9f * usableWidth / phoneWidth, 0.9f * usableHeight / phoneHeight});
  }
  WindowSize w;
  w.scale = scale;
  w.width = std::max(1, static_cast<int>(std::lround(phoneWidth * scale)));
  w.height = std::max(1, static_cast<int>(std::lround(phoneHeight * scale)));
  return w;
}

}  // namespace cardorin
