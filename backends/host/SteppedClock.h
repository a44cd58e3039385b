#pragma once
// A clock that moves only when told: the host moves it on with each frame and the driver's
// `clock` sets it. It counts whole frames of 1/60 s, so frame n is exactly n/60 s on, whatever n
// is. A backend whose time is real has none.
#include <cstdint>

#include "cardorin/Clock.h"

namespace cardorin {

class SteppedClock : public Clock {
 public:
  static constexpr int64_t kFramesPerSecond = 60;

  // The 100 ns tick nearest to n/60 s, for n of 0 or more.
  static int64_t FrameTicks(int64_t frames) { return (frames * 500'000 + 1) / 3; }

  virtual void AdvanceFrames(int64_t n) = 0;
  // Moves the clock by `s` seconds, to the nearest tick.
  virtual void AdvanceSeconds(double s) = 0;
  virtual void Set(DateTime t) = 0;
};

}  // namespace cardorin
