#pragma once
// The window's size for the phone it emulates. Free of SDL, so it reads the same in every backend.
#include "cardorin/Layout.h"

namespace cardorin {

struct WindowSize {
  int width = 0, height = 0;
  float scale = 1;  // window pixels per phone pixel
};

// The phone's pixels times `requestedScale`, or (when that is 0) scaled down to fit nine
// tenths of the usable monitor area, never up.
WindowSize PlanWindowSize(int phoneWidth, int phoneHeight, float requestedScale, int usableWidth,
                          int usableHeight);

}  // namespace cardorin
