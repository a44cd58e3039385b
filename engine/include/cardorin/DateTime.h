#pragma once
// Calendar time in 100-nanosecond ticks counted from 0001-01-01T00:00:00, the unit every
// countdown, deadline and stored date of the game uses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cardorin {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

struct CivilTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;  // ticks below one second
};

// A wall-clock moment; whether it is UTC or local is the caller's knowledge.
struct DateTime {
  int64_t ticks = 0;

  static DateTime FromCivil(const CivilTime& c);
  static std::optional<DateTime> FromUnixSeconds(double seconds);
  CivilTime ToCivil() const;
  double ToUnixSeconds() const;
  int Year() const { return ToCivil().year; }
  int DayOfYear() const;  // 1 for January 1
  DateTime AddTicks(int64_t t) const { return DateTime{ticks + t}; }
  DateTime AddSeconds(double s) const;
  DateTime AddHours(int64_t h) const { return AddTicks(h * kTicksPerHour); }
  DateTime AddYears(int years) const;
  DateTime Date() const { return DateTime{ticks - ticks % kTicksPerDay}; }

  friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

// The one stored form of a date-time: "yyyy-MM-ddTHH:mm:ss", culture independent, to the second.
std::string ToStoredText(DateTime t);
// Reads the stored form back; anything else (or an impossible date) is nullopt.
std::optional<DateTime> ParseStoredText(std::string_view text);
// Reads "yyyy-MM-dd" as that day's midnight.
std::optional<DateTime> ParseDateOnly(std::string_view text);
// ISO 8601 UTC with milliseconds, as the automation driver reports times.
std::string ToIsoUtc(DateTime t);
// Accepts "yyyy-MM-ddTHH:mm:ss[.fff][Z]" (the driver's --clock and clock TIME).
std::optional<DateTime> ParseIso(std::string_view text);

// A span's standard text: [d.]hh:mm:ss[.fffffff], with a leading '-' for negative spans.
std::string TimeSpanText(int64_t ticks);

}  // namespace cardorin
