#include "SystemClock.h"

#include <chrono>

namespace cardorin {

DateTime SystemClock::UtcNow() const {
  using namespace std::chrono;
  const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime{719162LL * kTicksPerDay + since / 100};
}

}  // namespace cardorin
