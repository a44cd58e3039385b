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

// The screen the game lays itself out on, in pixels. The game is made for portrait: a portrait
// screen is used whole; on a landscape one the game keeps to a band of the design's shape at the
// full height, centred (the view shows it letterboxed), its safe area cut to the band.
struct PortraitScreen {
  int width = 0, height = 0;
  PixelRect safe;  // from the lower-left corner of the band
};
PortraitScreen FitPortrait(int width, int height, PixelRect safe);

}  // namespace cardorin
