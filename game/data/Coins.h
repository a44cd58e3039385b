#pragma once
// Coin amounts (hundredths of a coin, signed 64-bit) added without overflow: a sum beyond the
// type's range stops at its end instead of wrapping.
#include <cstdint>
#include <limits>

namespace cardorin {

constexpr int64_t AddCoins(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

constexpr int64_t MultiplyCoins(int64_t a, int64_t factor) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, factor, &product)) return product;
  return (a > 0) == (factor > 0) ? std::numeric_limits<int64_t>::max()
                                 : std::numeric_limits<int64_t>::min();
}

}  // namespace cardorin
