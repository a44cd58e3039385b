#pragma once
// The machine's real clock, with local time in a named zone; started at a given time, it runs
// from there in real time.
#include <cstdint>
#include <optional>

#include "TimeZone.h"
#include "cardorin/Clock.h"

namespace cardorin {

class SystemClock : public Clock {
 public:
  explicit SystemClock(const std::string& zone, std::optional<DateTime> start = std::nullopt);
  DateTime UtcNow() const override;
  DateTime ToLocal(DateTime utc) const override { return zone_.ToLocal(utc); }
  DateTime ToUtc(DateTime local) const override { return zone_.ToUtc(local); }

 private:
  DateTime MachineNow() const;

  TimeZone zone_;
  int64_t shift_ = 0;  // ticks from the machine's time to this clock's
};

}  // namespace cardorin
