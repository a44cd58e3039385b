#pragma once
// Wall-clock time. The game reads time only from here, so a simulated clock can run a day in a
// second and every countdown stays right.
#include <string>

#include "cardorin/DateTime.h"

namespace cardorin {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual DateTime LocalNow() const { return ToLocal(UtcNow()); }
  // UTC to local wall-clock time in the configured zone.
  virtual DateTime ToLocal(DateTime utc) const = 0;
  virtual DateTime ToUtc(DateTime local) const = 0;
};

}  // namespace cardorin
