/*
 * Gathers the digits into an unsigned magnitude, testing for overflow before each step, then
 * applies the sign; the 32-bit reader range-checks the 64-bit result. Leading zeros and "-0" are
 * accepted.
 */
#include "StrictDecimal.h"

#include <limits>

namespace cardorin {

std::optional<int64_t> ParseDecimalInt64(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Accumulates the magnitude; the negative limit is one larger than the positive one.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + negative;
  uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tests magnitude * 10 + digit > limit without wrapping: for limit 9223372036854775807 and
    // digit 8 the quotient is 922337203685477579, so a magnitude of 922337203685477580 is refused.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<int64_t>(magnitude);
  // The minimum's magnitude does not fit int64_t, so it cannot be cast and negated like the rest.
  return magnitude == limit ? std::numeric_limits<int64_t>::min()
                            : -static_cast<int64_t>(magnitude);
}

std::optional<int32_t> ParseDecimalInt32(std::string_view text) {
  const std::optional<int64_t> wide = ParseDecimalInt64(text);
  if (!wide || *wide < std::numeric_limits<int32_t>::min() ||
      *wide > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*wide);
}

}  // namespace cardorin
