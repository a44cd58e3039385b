#pragma once
// UTC and local wall-clock time in a named zone ("Europe/Berlin"). The build picks the zone
// data: ICU's natively, the browser's Intl in the page.
#include <memory>
#include <string>

#include "cardorin/DateTime.h"

namespace cardorin {

class TimeZone {
 public:
  // An empty name takes the system's zone; an unknown one falls back to UTC.
  explicit TimeZone(const std::string& name);
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

  DateTime ToLocal(DateTime utc) const;
  DateTime ToUtc(DateTime local) const;
  const std::string& Name() const { return name_; }
  // Whether the zone data knows a zone of that name (UTC stands in for one it does not).
  static bool IsKnown(const std::string& name);

 private:
  struct Rules;
  std::unique_ptr<Rules> rules_;
  std::string name_;
};

}  // namespace cardorin
