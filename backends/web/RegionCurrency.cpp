/*
 * Looks up a region's currency in a table compiled into the program.
 */
#include <algorithm>
#include <iterator>
#include <string_view>

#include "IntlCulture.h"

namespace cardorin {
namespace {

struct RegionCurrency {
  std::string_view region, currency;
};

// Generated from ICU at build time (tools/currencygen).
constexpr RegionCurrency kRegionCurrencies[] = {
#include "RegionCurrencies.inc"
};

}  // namespace

std::string CurrencyOfRegion(const std::string& region) {
  const auto* end = std::end(kRegionCurrencies);
  // The match is exact, so "de" does not find "DE"; the scan goes from the start and the first
  // match wins.
  const auto* it = std::find_if(std::begin(kRegionCurrencies), end,
                                [&](const RegionCurrency& r) { return r.region == region; });
  return it == end ? std::string() : std::string(it->currency);
}

}  // namespace cardorin
