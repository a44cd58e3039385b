/*
 * Moves the base time by the rounded ticks and leaves the frame count alone.
 */
#include "SimClock.h"

#include <cmath>

namespace cardorin {

void SimClock::AdvanceSeconds(double s) {
  base_ = base_.AddTicks(static_cast<int64_t>(std::llround(s * kTicksPerSecond)));
}

}  // namespace cardorin
