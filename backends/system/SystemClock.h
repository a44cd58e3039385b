#pragma once
// The machine's real clock, with local time in a named zone.
#include "IcuTimeZone.h"
#include "cardorin/Clock.h"

namespace cardorin {

class SystemClock : public Clock {
 public:
  explicit SystemClock(const std::string& zone) : zone_(zone) {}
  DateTime UtcNow() const override;
  DateTime ToLocal(DateTime utc) const override { return zone_.ToLocal(utc); }
  DateTime ToUtc(DateTime local) const override { return zone_.ToUtc(local); }

 private:
  IcuTimeZone zone_;
};

}  // namespace cardorin
