#pragma once
// The digits of a cash text: a single-precision amount reduced to 7 significant decimal digits,
// then to a fixed number of decimals, both rounded half away from zero, with grouped thousands.
#include <string>

namespace cardorin {

// `value` must be finite; `decimals` is clamped to 0..60. The sign shows only when the rounded
// number is not zero.
std::string FormatSingleFixed(float value, int decimals, const std::string& groupSeparator,
                              const std::string& decimalSeparator);

}  // namespace cardorin
