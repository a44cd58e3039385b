#pragma once
// The headless clock: starts at --clock and advances only with the frames (and `clock`). It
// counts whole frames of 1/60 s, so frame n is exactly n/60 s on, whatever n is.
#include <cstdint>

#include "TimeZone.h"
#include "cardorin/Clock.h"

namespace cardorin {

class SimClock : public Clock {
 public:
  static constexpr int64_t kFramesPerSecond = 60;

  SimClock(DateTime start, const std::string& zone) : base_(start), zone_(zone) {}
  DateTime UtcNow() const override { return base_.AddTicks(FrameTicks(frames_)); }
  DateTime ToLocal(DateTime utc) const override { return zone_.ToLocal(utc); }
  DateTime ToUtc(DateTime local) const override { return zone_.ToUtc(local); }

  // The 100 ns tick nearest to n/60 s, for n of 0 or more.
  static int64_t FrameTicks(int64_t frames) { return (frames * 500'000 + 1) / 3; }

  void AdvanceFrames(int64_t n) { frames_ += n; }
  // Moves the clock by `s` seconds, to the nearest tick.
  void AdvanceSeconds(double s);
  void Set(DateTime t) {
    base_ = t;
    frames_ = 0;
  }

 private:
  DateTime base_;
  int64_t frames_ = 0;  // since base_
  TimeZone zone_;
};

}  // namespace cardorin
