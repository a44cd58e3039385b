#pragma once
// The culture of a system language, with ICU's number and date data (English when the
// language is unknown).
#include <memory>
#include <string>

#include "cardorin/Culture.h"

namespace cardorin {

class IcuCulture : public Culture {
 public:
  explicit IcuCulture(const std::string& systemLanguage);
  ~IcuCulture() override;
  std::string GroupSeparator() const override { return group_; }
  std::string DecimalSeparator() const override { return decimal_; }
  std::string FormatPercent(double ratio) const override;
  std::string MonthName(int month) const override;
  std::string FormatCurrency(double amount, const std::string& isoCurrency) const override;
  std::string CurrencyCode() const override { return currency_; }
  std::string SystemLanguage() const override { return language_; }
  const std::string& LocaleId() const { return localeId_; }
  // Whether ICU knows the language of that code (English stands in for one it does not).
  static bool IsKnownLanguage(const std::string& code);

 private:
  std::string language_;
  std::string localeId_;
  std::string group_ = ",";
  std::string decimal_ = ".";
  std::string currency_ = "USD";
};

}  // namespace cardorin
