/*
 * Asks the page's Intl for a language's texts. The constructor resolves the tag first, since the
 * separators, region and later formatting calls all use it.
 */
#include "IntlCulture.h"

#include "PageCalls.h"

namespace cardorin {

IntlCulture::IntlCulture(const std::string& systemLanguage) : language_(systemLanguage) {
  if (language_.empty()) language_ = "en";
  tag_ = TakePageString(cardorin_intl_tag(language_.c_str()));
  group_ = TakePageString(cardorin_intl_separator(tag_.c_str(), 0));
  decimal_ = TakePageString(cardorin_intl_separator(tag_.c_str(), 1));
  const std::string currency = CurrencyOfRegion(TakePageString(cardorin_intl_region(tag_.c_str())));
  // A region without a known currency keeps the member's default, "USD".
  if (!currency.empty()) currency_ = currency;
}

bool IntlCulture::IsKnownLanguage(const std::string& code) {
  return cardorin_intl_known(code.c_str()) != 0;
}

std::string IntlCulture::FormatPercent(double ratio) const {
  return TakePageString(cardorin_intl_percent(tag_.c_str(), ratio));
}

std::string IntlCulture::MonthName(int month) const {
  if (month < 1 || month > 12) return {};
  return TakePageString(cardorin_intl_month(tag_.c_str(), month));
}

std::string IntlCulture::FormatCurrency(double amount, const std::string& isoCurrency) const {
  std::string text =
      TakePageString(cardorin_intl_currency(tag_.c_str(), amount, isoCurrency.c_str()));
  // When the page gives no text, the code and six decimals stand in: 1.99 with "EUR" becomes "EUR
  // 1.990000".
  if (text.empty()) return isoCurrency + " " + std::to_string(amount);
  return text;
}

}  // namespace cardorin
