#pragma once
// The headless clock: starts at --clock and advances only with the frames (and `clock`).
#include "IcuTimeZone.h"
#include "cardorin/Clock.h"

namespace cardorin {

class SimClock : public Clock {
 public:
  SimClock(DateTime start, const std::string& zone) : start_(start), zone_(zone) {}
  DateTime UtcNow() const override;
  DateTime ToLocal(DateTime utc) const override { return zone_.ToLocal(utc); }
  DateTime ToUtc(DateTime local) const override { return zone_.ToUtc(local); }

  void AdvanceSeconds(double s) { elapsed_ += s; }
  void Set(DateTime t) {
    start_ = t;
    elapsed_ = 0;
  }

 private:
  DateTime start_;
  double elapsed_ = 0;  // summed in seconds, so 90 frames of 1/60 s are exactly 1.5 s
  IcuTimeZone zone_;
};

}  // namespace cardorin
