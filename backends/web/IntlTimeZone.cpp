// Time zones with the browser's Intl: the offset of a zone at an instant, from the wall-clock
// fields Intl gives for it.
#include "PageCalls.h"
#include "TimeZone.h"

namespace cardorin {
namespace {

double OffsetMs(const std::string& zone, DateTime t) {
  return cardorin_zone_offset_ms(zone.c_str(), t.ToUnixSeconds() * 1000.0);
}

}  // namespace

struct TimeZone::Rules {};

TimeZone::TimeZone(const std::string& name)
    : rules_(std::make_unique<Rules>()), name_(TakePageString(cardorin_zone_name(name.c_str()))) {}

TimeZone::~TimeZone() = default;

bool TimeZone::IsKnown(const std::string& name) {
  return cardorin_zone_known(name.c_str()) != 0;
}

DateTime TimeZone::ToLocal(DateTime utc) const {
  return utc.AddTicks(static_cast<int64_t>(OffsetMs(name_, utc)) * 10000);
}

// The offset in force at that wall-clock time: the one at the instant it names when read with
// the offset a little before it (right across a change of offset but for the skipped hour).
DateTime TimeZone::ToUtc(DateTime local) const {
  const double guess = OffsetMs(name_, local);
  const DateTime first = local.AddTicks(-static_cast<int64_t>(guess) * 10000);
  const double offset = OffsetMs(name_, first);
  return local.AddTicks(-static_cast<int64_t>(offset) * 10000);
}

}  // namespace cardorin
