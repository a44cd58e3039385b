#include "SimClock.h"

#include <cmath>

namespace cardorin {

DateTime SimClock::UtcNow() const {
  return start_.AddTicks(static_cast<int64_t>(std::llround(elapsed_ * kTicksPerSecond)));
}

}  // namespace cardorin
