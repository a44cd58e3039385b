/*
 * Shifts dates between UTC and a zone's wall time with ICU's data. The constructor picks the zone
 * once; both conversions ask it for the offset at the given moment, which ToLocal adds and ToUtc
 * subtracts. If ICU reports an error, the date comes back unchanged.
 */
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "TimeZone.h"

namespace cardorin {

struct TimeZone::Rules {
  std::unique_ptr<icu::TimeZone> zone;
};

TimeZone::TimeZone(const std::string& name) : rules_(std::make_unique<Rules>()), name_(name) {
  auto& zone = rules_->zone;
  if (name.empty()) {
    zone.reset(icu::TimeZone::createDefault());
  } else {
    zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    if (*zone == icu::TimeZone::getUnknown()) zone.reset(icu::TimeZone::createTimeZone("UTC"));
  }
}

TimeZone::~TimeZone() = default;

bool TimeZone::IsKnown(const std::string& name) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
  return zone && *zone != icu::TimeZone::getUnknown();
}

DateTime TimeZone::ToLocal(DateTime utc) const {
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  rules_->zone->getOffset(utc.ToUnixSeconds() * 1000.0, false, raw, dst, status);
  if (U_FAILURE(status)) return utc;
  // A millisecond is 10000 ticks. Berlin in summer has raw 3600000 and dst 3600000, so the shift
  // is 72000000000 ticks, too large without widening to 64 bits first.
  return utc.AddTicks(static_cast<int64_t>(raw + dst) * 10000);
}

DateTime TimeZone::ToUtc(DateTime local) const {
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  rules_->zone->getOffset(local.ToUnixSeconds() * 1000.0, true, raw, dst, status);
  if (U_FAILURE(status)) return local;
  return local.AddTicks(-static_cast<int64_t>(raw + dst) * 10000);
}

}  // namespace cardorin
