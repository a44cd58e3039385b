#pragma once
// The store's reading of an integer text: an optional leading '-' and ASCII digits, nothing
// else (no '+', no spaces); a value outside the width is no value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace cardorin {

std::optional<int64_t> ParseDecimalInt64(std::string_view text);
std::optional<int32_t> ParseDecimalInt32(std::string_view text);

}  // namespace cardorin
