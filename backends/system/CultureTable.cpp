#include "CultureTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>

#include "IcuModule.h"

namespace cardorin {
namespace {

constexpr CultureRow kCultures[] = {
#include "CultureTable.inc"
};

constexpr CultureRow kEnglish{"en_US", "en_US", ",", ".", "USD"};

// A culture of the table; ICU's own is made the first time it is needed.
class TabledCulture final : public Culture {
 public:
  TabledCulture(std::string language, const CultureRow& row)
      : language_(std::move(language)), row_(row) {}
  std::string GroupSeparator() const override { return row_.group; }
  std::string DecimalSeparator() const override { return row_.decimal; }
  std::string CurrencyCode() const override { return row_.currency; }
  std::string SystemLanguage() const override { return language_; }
  std::string FormatPercent(double ratio) const override {
    if (const Culture* icu = Icu()) return icu->FormatPercent(ratio);
    return std::to_string(static_cast<long long>(std::lround(ratio * 100))) + "%";
  }
  std::string MonthName(int month) const override {
    const Culture* icu = Icu();
    return icu ? icu->MonthName(month) : std::string();
  }
  std::string FormatCurrency(double amount, const std::string& isoCurrency) const override {
    if (const Culture* icu = Icu()) return icu->FormatCurrency(amount, isoCurrency);
    return isoCurrency + " " + std::to_string(amount);
  }

 private:
  const Culture* Icu() const {
    std::call_once(made_, [this] {
      if (const IcuFunctions* icu = LoadIcu()) icu_.reset(icu->makeCulture(language_));
    });
    return icu_.get();
  }

  std::string language_;
  const CultureRow& row_;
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
  return it != end && language == it->language ? it : nullptr;
}

std::unique_ptr<Culture> MakeNativeCulture(const std::string& systemLanguage) {
  const std::string language = systemLanguage.empty() ? "en" : systemLanguage;
  if (const CultureRow* row = FindCulture(language))
    return std::make_unique<TabledCulture>(language, *row);
  if (const IcuFunctions* icu = LoadIcu())
    return std::unique_ptr<Culture>(icu->makeCulture(systemLanguage));
  return std::make_unique<TabledCulture>(language, kEnglish);
}

bool IsKnownNativeLanguage(const std::string& code) {
  if (FindCulture(code)) return true;
  const IcuFunctions* icu = LoadIcu();
  return icu && icu->knownLanguage(code);
}

}  // namespace cardorin
