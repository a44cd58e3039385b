#include "CashNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace cardorin {
namespace {

constexpr int kSingleDigits = 7;  // significant decimal digits a float is shown with
constexpr int kMaxDecimals = 60;

// A decimal number as a digit string and the count of digits before the point.
struct Decimal {
  std::string digits;
  size_t point = 0;
};

// The float's exact value in decimal: every float is a finite binary fraction.
Decimal ExactDigits(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  const int n = std::snprintf(nullptr, 0, "%.*f", kMaxDecimals + 90, magnitude);
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), "%.*f", kMaxDecimals + 90, magnitude);
  const std::string text(buf.data());
  const size_t dot = text.find('.');
  return {text.substr(0, dot) + text.substr(dot + 1), dot};
}

// Zeroes every digit from `cut` on, first adding one unit at `cut - 1` when the dropped part is
// half a unit or more.
void RoundAt(Decimal& d, size_t cut) {
  if (cut >= d.digits.size()) return;
  const bool up = d.digits[cut] >= '5';
  std::fill(d.digits.begin() + static_cast<long>(cut), d.digits.end(), '0');
  if (!up) return;
  size_t i = cut;
  while (i > 0) {
    --i;
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  ++d.point;
}

std::string Grouped(const std::string& whole, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
    out += whole[i];
  }
  return out;
}

}  // namespace

std::string FormatSingleFixed(float value, int decimals, const std::string& groupSeparator,
                              const std::string& decimalSeparator) {
  if (!std::isfinite(value)) value = 0;
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  Decimal d = ExactDigits(value);
  const size_t first = d.digits.find_first_not_of('0');
  if (first != std::string::npos) RoundAt(d, first + kSingleDigits);
  RoundAt(d, d.point + static_cast<size_t>(decimals));

  std::string whole = d.digits.substr(0, d.point);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  const std::string fraction = d.digits.substr(d.point, static_cast<size_t>(decimals));
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;

  std::string out = (value < 0 && !zero) ? "-" : "";
  out += Grouped(whole, groupSeparator);
  if (decimals > 0) out += decimalSeparator + fraction;
  return out;
}

}  // namespace cardorin
