// The time zone of the native builds: the system's own through the C library (its zone, its
// data), and a named one through ICU (IcuModule.h).
#include <time.h>

#include <cmath>

#include "IcuModule.h"
#include "TimeZone.h"

namespace cardorin {
namespace {

constexpr time_t kDay = 24 * 60 * 60;

class Utc final : public ZoneRules {
 public:
  int OffsetMs(double, bool) const override { return 0; }
};

class SystemZone final : public ZoneRules {
 public:
  SystemZone() { ::tzset(); }
  int OffsetMs(double unixMs, bool local) const override {
    const time_t t = static_cast<time_t>(std::floor(unixMs / 1000));
    if (!local) return OffsetAt(t) * 1000;
    // A local time is read as ICU reads it: within a day of a change of offset, a time the
    // change skipped takes the offset before it, and a time it repeats the offset after it.
    const long before = OffsetAt(t - kDay);
    if (OffsetAt(t + kDay) == before) return static_cast<int>(before * 1000);
    time_t same = t - kDay, changed = t + kDay;  // the first instant of the new offset between
    while (changed - same > 1) {
      const time_t mid = same + (changed - same) / 2;
      (OffsetAt(mid) == before ? same : changed) = mid;
    }
    const long after = OffsetAt(changed);
    return static_cast<int>((t >= changed + after ? after : before) * 1000);
  }

 private:
  static long OffsetAt(time_t t) {
    struct tm parts {};
    return ::localtime_r(&t, &parts) ? parts.tm_gmtoff : 0;
  }
};

}  // namespace

struct TimeZone::Rules {
  std::unique_ptr<ZoneRules> zone;
};

TimeZone::TimeZone(const std::string& name) : rules_(std::make_unique<Rules>()), name_(name) {
  if (name.empty())
    rules_->zone = std::make_unique<SystemZone>();
  else if (const IcuFunctions* icu = LoadIcu())
    rules_->zone.reset(icu->makeZone(name));
  if (!rules_->zone) rules_->zone = std::make_unique<Utc>();
}

TimeZone::~TimeZone() = default;

bool TimeZone::IsKnown(const std::string& name) {
  const IcuFunctions* icu = LoadIcu();
  return icu ? icu->knownZone(name) : name == "UTC";
}

DateTime TimeZone::ToLocal(DateTime utc) const {
  const int offset = rules_->zone->OffsetMs(utc.ToUnixSeconds() * 1000.0, false);
  return utc.AddTicks(static_cast<int64_t>(offset) * 10000);
}

DateTime TimeZone::ToUtc(DateTime local) const {
  const int offset = rules_->zone->OffsetMs(local.ToUnixSeconds() * 1000.0, true);
  return local.AddTicks(-static_cast<int64_t>(offset) * 10000);
}

}  // namespace cardorin
