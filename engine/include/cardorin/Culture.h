#pragma once
// Number and date formatting of the current culture, and the device's system language.
#include <cstdint>
#include <string>

namespace cardorin {

class Culture {
 public:
  virtual ~Culture() = default;
  virtual std::string GroupSeparator() const = 0;
  virtual std::string DecimalSeparator() const = 0;
  // A ratio as a whole percentage in the culture's pattern (0.5 -> "50%" or "50 %").
  virtual std::string FormatPercent(double ratio) const = 0;
  // Full month name, month 1 to 12.
  virtual std::string MonthName(int month) const = 0;
  // A price in the culture's currency pattern, for the store's localized texts.
  virtual std::string FormatCurrency(double amount, const std::string& isoCurrency) const = 0;
  virtual std::string CurrencyCode() const = 0;
  // The system language as an ICU locale id, e.g. "pt_BR", "zh_Hant_TW", "en".
  virtual std::string SystemLanguage() const = 0;
};

}  // namespace cardorin
