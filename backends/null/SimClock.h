#pragma once
// The headless clock: starts at --clock and advances only with the frames (and `clock`).
#include <cstdint>

#include "SteppedClock.h"
#include "TimeZone.h"

namespace cardorin {

class SimClock : public SteppedClock {
 public:
  SimClock(DateTime start, const std::string& zone) : base_(start), zone_(zone) {}
  DateTime UtcNow() const override { return base_.AddTicks(FrameTicks(frames_)); }
  DateTime ToLocal(DateTime utc) const override { return zone_.ToLocal(utc); }
  DateTime ToUtc(DateTime local) const override { return zone_.ToUtc(local); }

  void AdvanceFrames(int64_t n) override { frames_ += n; }
  void AdvanceSeconds(double s) override;
  void Set(DateTime t) override {
    base_ = t;
    frames_ = 0;
  }

 private:
  DateTime base_;
  int64_t frames_ = 0;  // since base_
  TimeZone zone_;
};

}  // namespace cardorin
