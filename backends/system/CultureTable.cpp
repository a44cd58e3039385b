/*
 * Provides separators, currency codes and formatted texts for a language, loading ICU only when it
 * is needed. MakeNativeCulture looks for a row with FindCulture, then tries ICU, and finally falls
 * back to the English row. A TabledCulture answers simple questions from its row and passes
 * formatting to an ICU culture that it makes on first use and keeps.
 */
#include "CultureTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

namespace cardorin {
namespace {

// The rows must be sorted by language in strcmp order, or the binary search in FindCulture will
// miss entries.
constexpr CultureRow kCultures[] = {
#include "CultureTable.inc"
};

constexpr CultureRow kEnglish{"en_US", "en_US", ",", ".", "USD"};

// A culture of the table; ICU's own is made the first time it is needed.
class TabledCulture final : public Culture {
 public:
  TabledCulture(std::string language, const CultureRow& row, IcuLoader load)
      : language_(std::move(language)), row_(row), load_(load) {}
  std::string GroupSeparator() const override { return row_.group; }
  std::string DecimalSeparator() const override { return row_.decimal; }
  std::string CurrencyCode() const override { return row_.currency; }
  std::string SystemLanguage() const override { return language_; }
  std::string FormatPercent(double ratio) const override {
    if (const Culture* icu = Icu()) return icu->FormatPercent(ratio);
    // Rounds to a whole percent, halves away from zero: 0.125 becomes 12.5 and then "13%".
    return std::to_string(static_cast<long long>(std::lround(ratio * 100))) + "%";
  }
  std::string MonthName(int month) const override {
    if (const Culture* icu = Icu()) return icu->MonthName(month);
    static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string();
  }
  // Without ICU, "EUR 1,99": the code and two decimals after the culture's separator.
  std::string FormatCurrency(double amount, const std::string& isoCurrency) const override {
    if (const Culture* icu = Icu()) return icu->FormatCurrency(amount, isoCurrency);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", amount);
    std::string text = isoCurrency + " " + digits;
    // Searches from the end, so only the amount's decimal point is replaced. With a comma as
    // separator, 1234.5 in EUR becomes "EUR 1234,50", without grouping.
    const size_t point = text.rfind('.');
    if (point != std::string::npos) text.replace(point, 1, row_.decimal);
    return text;
  }

 private:
  const Culture* Icu() const {
    // The load is tried once per culture, even with several threads asking. If it yields nothing,
    // icu_ stays null and the plain forms are used from then on.
    std::call_once(made_, [this] {
      if (const IcuFunctions* icu = load_()) icu_.reset(icu->makeCulture(language_));
    });
    return icu_.get();
  }

  std::string language_;
  // A reference, so the row must outlive the culture; the table and kEnglish are both static.
  const CultureRow& row_;
  IcuLoader load_;
  mutable std::once_flag made_;
  mutable std::unique_ptr<Culture> icu_;
};

}  // namespace

const CultureRow* FindCulture(const std::string& language) {
  const auto* end = std::end(kCultures);
  const auto* it = std::lower_bound(std::begin(kCultures), end, language,
                                    [](const CultureRow& row, const std::string& l) {
                                      return std::strcmp(row.language, l.c_str()) < 0;
                                    });
  // lower_bound gives the first row not below the code, which may be a different language, so
  // equality is still checked. There is no fallback from "de_XX" to "de".
  return it != end && language == it->language ? it : nullptr;
}

std::unique_ptr<Culture> MakeNativeCulture(const std::string& systemLanguage, IcuLoader load) {
  const std::string language = systemLanguage.empty() ? "en" : systemLanguage;
  if (const CultureRow* row = FindCulture(language))
    return std::make_unique<TabledCulture>(language, *row, load);
  if (const IcuFunctions* icu = load())
    return std::unique_ptr<Culture>(icu->makeCulture(systemLanguage));
  // The culture still reports the requested language, though its separators and currency are those
  // of kEnglish.
  return std::make_unique<TabledCulture>(language, kEnglish, load);
}

bool IsKnownNativeLanguage(const std::string& code) {
  // The table is asked first, so a listed code does not load ICU. If ICU cannot be loaded, any
  // other code counts as unknown.
  if (FindCulture(code)) return true;
  const IcuFunctions* icu = LoadIcu();
  return icu && icu->knownLanguage(code);
}

}  // namespace cardorin
