/*
 * Puts an ICU time zone behind ZoneRules, so that callers get one offset in milliseconds, standard
 * and daylight parts added. MakeIcuZone chooses the zone and hands it to an IcuZone that owns it;
 * an ICU error reads as offset 0.
 */
#include "IcuZoneRules.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace cardorin {
namespace {

class IcuZone final : public ZoneRules {
 public:
  explicit IcuZone(std::unique_ptr<icu::TimeZone> zone) : zone_(std::move(zone)) {}
  int OffsetMs(double unixMs, bool local) const override {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    zone_->getOffset(unixMs, local, raw, dst, status);
    return U_FAILURE(status) ? 0 : raw + dst;
  }

 private:
  std::unique_ptr<icu::TimeZone> zone_;
};

}  // namespace

std::unique_ptr<ZoneRules> MakeIcuZone(const std::string& name) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
  // ICU answers an unrecognised name with its unknown zone, so the comparison is what catches it.
  if (!zone || *zone == icu::TimeZone::getUnknown())
    zone.reset(icu::TimeZone::createTimeZone("UTC"));
  return std::make_unique<IcuZone>(std::move(zone));
}

bool IcuKnowsZone(const std::string& name) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
  return zone && *zone != icu::TimeZone::getUnknown();
}

}  // namespace cardorin
