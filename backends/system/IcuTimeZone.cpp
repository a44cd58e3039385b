#include "IcuTimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace cardorin {

IcuTimeZone::IcuTimeZone(const std::string& name) : name_(name) {
  if (name.empty()) {
    zone_.reset(icu::TimeZone::createDefault());
  } else {
    zone_.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    if (*zone_ == icu::TimeZone::getUnknown()) zone_.reset(icu::TimeZone::createTimeZone("UTC"));
  }
}

IcuTimeZone::~IcuTimeZone() = default;

bool IcuTimeZone::IsKnown(const std::string& name) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
  return zone && *zone != icu::TimeZone::getUnknown();
}

DateTime IcuTimeZone::ToLocal(DateTime utc) const {
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  zone_->getOffset(utc.ToUnixSeconds() * 1000.0, false, raw, dst, status);
  if (U_FAILURE(status)) return utc;
  return utc.AddTicks(static_cast<int64_t>(raw + dst) * 10000);
}

DateTime IcuTimeZone::ToUtc(DateTime local) const {
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  zone_->getOffset(local.ToUnixSeconds() * 1000.0, true, raw, dst, status);
  if (U_FAILURE(status)) return local;
  return local.AddTicks(-static_cast<int64_t>(raw + dst) * 10000);
}

}  // namespace cardorin
