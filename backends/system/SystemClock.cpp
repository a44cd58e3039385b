/*
 * Adds an offset, fixed at construction, to the machine's time, so later adjustments of the
 * machine's clock show here too.
 */
#include "SystemClock.h"

#include <chrono>

namespace cardorin {

SystemClock::SystemClock(const std::string& zone, std::optional<DateTime> start) : zone_(zone) {
  if (start) shift_ = start->ticks - MachineNow().ticks;
}

DateTime SystemClock::MachineNow() const {
  using namespace std::chrono;
  const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // Ticks are 100 ns long: 1,000,000 ns give 10,000.
  return DateTime{719162LL * kTicksPerDay + since / 100};
}

DateTime SystemClock::UtcNow() const {
  return MachineNow().AddTicks(shift_);
}

}  // namespace cardorin
