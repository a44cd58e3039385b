/*
 * Converts between ticks counted from 0001-01-01 and calendar fields, Unix seconds and text.
 * FromCivil and ToCivil do the calendar work through a pair of day-count functions, and the text
 * functions build on them. The parsers check layout, digits and ranges first, because FromCivil
 * itself checks nothing, and they return nullopt for text that does not fit.
 */
#include "cardorin/DateTime.h"

#include <cmath>
#include <cstdio>

namespace cardorin {
namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the very end.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
  // negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March counts as month 0, and (153 * month + 2) / 5 gives the days before it: April is month 1,
  // so 155 / 5 = 31. Adding -3 to an unsigned month wraps around but still lands on the right
  // value.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t unixDays = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return unixDays + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  // Moves the origin to 0000-03-01, where an era starts.
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of the day count, so that dividing by 365 gives a year of the era from
  // 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula of DaysFromCivil: day 31 gives 157 / 153 = 1, which is April, and
  // the next line makes it the 1st.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

constexpr int64_t kUnixEpochTicks = 719162LL * kTicksPerDay;

// Reads exactly n decimal digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t n, int& out) {
  if (pos + n > text.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  // Written only when every digit was good, so a failed read leaves out as it was.
  out = v;
  return true;
}

bool ValidCivil(const CivilTime& c) {
  // The month is checked before DaysInMonth, which uses it as an array index.
  return c.year >= 1 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
         c.day <= DaysInMonth(c.year, c.month) && c.hour >= 0 && c.hour < 24 && c.minute >= 0 &&
         c.minute < 60 && c.second >= 0 && c.second < 60;
}

}  // namespace

DateTime DateTime::FromCivil(const CivilTime& c) {
  const int64_t days =
      DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
  return DateTime{days * kTicksPerDay + c.hour * kTicksPerHour + c.minute * kTicksPerMinute +
                  c.second * kTicksPerSecond + c.fraction};
}

std::optional<DateTime> DateTime::FromUnixSeconds(double seconds) {
  // NaN and infinity have no tick value and cannot be rounded to an integer.
  if (!std::isfinite(seconds)) return std::nullopt;
  return DateTime{kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))};
}

double DateTime::ToUnixSeconds() const {
  return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

CivilTime DateTime::ToCivil() const {
  CivilTime c;
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // Division rounds toward zero, so a time before year 1 needs a step back: tick -1 becomes the
  // last tick of day -1.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / kTicksPerHour);
  c.minute = static_cast<int>(rest / kTicksPerMinute % 60);
  c.second = static_cast<int>(rest / kTicksPerSecond % 60);
  c.fraction = rest % kTicksPerSecond;
  return c;
}

int DateTime::DayOfYear() const {
  const CivilTime c = ToCivil();
  return static_cast<int>(ticks / kTicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::AddSeconds(double s) const {
  return AddTicks(static_cast<int64_t>(std::llround(s * kTicksPerSecond)));
}

DateTime DateTime::AddYears(int years) const {
  CivilTime c = ToCivil();
  c.year += years;
  // 29 February exists only in leap years: 2024-02-29 plus one year becomes 2025-02-28, while plus
  // four stays on the 29th.
  if (c.month == 2 && c.day == 29 && !IsLeap(c.year)) c.day = 28;
  return FromCivil(c);
}

// Keeps whole seconds only, so reading the text back with ParseStoredText loses the fraction.
std::string ToStoredText(DateTime t) {
  const CivilTime c = t.ToCivil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

std::optional<DateTime> ParseStoredText(std::string_view text) {
  // The length test comes first, which keeps the fixed positions after it inside the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  CivilTime c;
  if (!Digits(text, 0, 4, c.year) || !Digits(text, 5, 2, c.month) || !Digits(text, 8, 2, c.day) ||
      !Digits(text, 11, 2, c.hour) || !Digits(text, 14, 2, c.minute) ||
      !Digits(text, 17, 2, c.second) || !ValidCivil(c))
    return std::nullopt;
  return DateTime::FromCivil(c);
}

std::optional<DateTime> ParseDateOnly(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CivilTime c;
  if (!Digits(text, 0, 4, c.year) || !Digits(text, 5, 2, c.month) || !Digits(text, 8, 2, c.day) ||
      !ValidCivil(c))
    return std::nullopt;
  return DateTime::FromCivil(c);
}

std::string ToIsoUtc(DateTime t) {
  const CivilTime c = t.ToCivil();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day,
                c.hour, c.minute, c.second, static_cast<int>(c.fraction / 10000));
  return buf;
}

std::optional<DateTime> ParseIso(std::string_view text) {
  // The Z is optional and changes nothing, since a time without it is read the same way. It may
  // also follow a bare date.
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() == 10) return ParseDateOnly(text);
  if (text.size() < 19) return std::nullopt;
  auto base = ParseStoredText(text.substr(0, 19));
  if (!base) return std::nullopt;
  if (text.size() == 19) return base;
  // A point must be followed by one to seven digits, which makes the whole text 21 to 27
  // characters long.
  if (text[19] != '.' || text.size() == 20 || text.size() > 27) return std::nullopt;
  int64_t fraction = 0;
  size_t digits = 0;
  for (size_t i = 20; i < text.size(); ++i, ++digits) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    fraction = fraction * 10 + (text[i] - '0');
  }
  // Pads to seven digits, the size of a tick: ".5" is read as 5 and becomes 5000000.
  for (; digits < 7; ++digits) fraction *= 10;
  return base->AddTicks(fraction);
}

std::string TimeSpanText(int64_t ticks) {
  std::string out;
  // Negating the lowest int64_t would overflow, so one is added before the sign change and given
  // back in unsigned arithmetic.
  uint64_t t = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
  if (ticks < 0) out += '-';
  const uint64_t days = t / kTicksPerDay;
  const uint64_t rest = t % kTicksPerDay;
  char buf[48];
  // Days and fraction appear only when they are not zero: 90 seconds is "00:01:30", and a day more
  // makes it "1.00:01:30".
  if (days > 0) {
    std::snprintf(buf, sizeof buf, "%llu.", static_cast<unsigned long long>(days));
    out += buf;
  }
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(rest / kTicksPerHour),
                static_cast<int>(rest / kTicksPerMinute % 60),
                static_cast<int>(rest / kTicksPerSecond % 60));
  out += buf;
  if (const uint64_t f = rest % kTicksPerSecond; f != 0) {
    std::snprintf(buf, sizeof buf, ".%07llu", static_cast<unsigned long long>(f));
    out += buf;
  }
  return out;
}

}  // namespace cardorin
