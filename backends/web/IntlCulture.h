#pragma once
// The culture of a system language with the browser's Intl: the same number, percent, month
// and currency texts as ICU gives on a desktop ("$1,234,568.00", "1,99 €"). A language the
// browser does not know is English (United States).
#include <string>

#include "cardorin/Culture.h"

namespace cardorin {

class IntlCulture : public Culture {
 public:
  explicit IntlCulture(const std::string& systemLanguage);
  std::string GroupSeparator() const override { return group_; }
  std::string DecimalSeparator() const override { return decimal_; }
  std::string FormatPercent(double ratio) const override;
  std::string MonthName(int month) const override;
  std::string FormatCurrency(double amount, const std::string& isoCurrency) const override;
  std::string CurrencyCode() const override { return currency_; }
  std::string SystemLanguage() const override { return language_; }
  // The BCP 47 tag Intl formats with ("pt-BR").
  const std::string& LocaleTag() const { return tag_; }
  // Whether Intl formats numbers for the language of that code.
  static bool IsKnownLanguage(const std::string& code);

 private:
  std::string language_;
  std::string tag_;
  std::string group_ = ",";
  std::string decimal_ = ".";
  std::string currency_ = "USD";
};

// The currency of a region by its ISO 3166 code ("DE" -> "EUR"); empty when unknown.
std::string CurrencyOfRegion(const std::string& region);

}  // namespace cardorin
