#pragma once
// UTC and local wall-clock time in a named zone ("Europe/Berlin"), from ICU's zone data.
#include <unicode/uversion.h>

#include <memory>
#include <string>

#include "cardorin/DateTime.h"

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace cardorin {

class IcuTimeZone {
 public:
  // An empty name takes the system's zone; an unknown one falls back to UTC.
  explicit IcuTimeZone(const std::string& name);
  ~IcuTimeZone();
  DateTime ToLocal(DateTime utc) const;
  DateTime ToUtc(DateTime local) const;
  const std::string& Name() const { return name_; }
  // Whether ICU knows the zone of that name (UTC stands in for one it does not).
  static bool IsKnown(const std::string& name);

 private:
  std::unique_ptr<icu::TimeZone> zone_;
  std::string name_;
};

}  // namespace cardorin
