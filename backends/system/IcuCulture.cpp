/*
 * Answers questions of number, month and currency style from ICU. The constructor resolves the
 * system language to a locale whose language ICU lists, then reads the separators and the currency
 * code once; what ICU cannot supply keeps the header's defaults. The formatting methods rebuild
 * the locale from the stored id and make a new ICU formatter at each call, so the object itself
 * holds only strings.
 */
#include "IcuCulture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <cstring>

namespace cardorin {
namespace {

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

bool KnownLanguage(const icu::Locale& loc) {
  const char* lang = loc.getLanguage();
  if (!lang || !*lang) return false;
  // ICU builds a locale even from an invented code, so only its null-terminated list of languages
  // tells whether the code is a real one.
  for (const char* const* l = icu::Locale::getISOLanguages(); *l; ++l)
    if (std::strcmp(*l, lang) == 0) return true;
  return false;
}

icu::Locale LocaleOf(const std::string& id) {
  icu::Locale loc = icu::Locale::createFromName(id.c_str());
  if (loc.isBogus() || !KnownLanguage(loc)) return icu::Locale("en", "US");
  return loc;
}

}  // namespace

// language_ keeps what was asked even when the locale falls back: "xx" leaves SystemLanguage at
// "xx" but LocaleId at "en_US".
IcuCulture::IcuCulture(const std::string& systemLanguage) : language_(systemLanguage) {
  if (language_.empty()) language_ = "en";
  const icu::Locale loc = LocaleOf(language_);
  localeId_ = loc.getName();
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(loc, status);
  if (U_SUCCESS(status)) {
    group_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    decimal_ = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  }
  // Room for a three-letter code and its terminator.
  UChar code[4] = {};
  status = U_ZERO_ERROR;
  if (ucurr_forLocale(localeId_.c_str(), code, 4, &status) > 0 && U_SUCCESS(status))
    currency_ = Utf8(icu::UnicodeString(code, 3));
}

IcuCulture::~IcuCulture() = default;

bool IcuCulture::IsKnownLanguage(const std::string& code) {
  const icu::Locale loc = icu::Locale::createFromName(code.c_str());
  return !loc.isBogus() && KnownLanguage(loc);
}

std::string IcuCulture::FormatPercent(double ratio) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createPercentInstance(
      icu::Locale::createFromName(localeId_.c_str()), status));
  if (U_FAILURE(status) || !f) return std::to_string(static_cast<long long>(ratio * 100)) + "%";
  f->setMaximumFractionDigits(0);
  // ICU's default rounds a half to the even neighbour: 0.125 is 12.5%, which would give 12 where
  // this gives 13.
  f->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
  icu::UnicodeString out;
  f->format(ratio, out);
  return Utf8(out);
}

std::string IcuCulture::MonthName(int month) const {
  if (month < 1 || month > 12) return {};
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(icu::Locale::createFromName(localeId_.c_str()), status);
  if (U_FAILURE(status)) return {};
  int32_t count = 0;
  const icu::UnicodeString* months =
      symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  // Months count from 1 and ICU's array from 0, so 12 reads element 11.
  return month <= count ? Utf8(months[month - 1]) : std::string();
}

std::string IcuCulture::FormatCurrency(double amount, const std::string& isoCurrency) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createCurrencyInstance(
      icu::Locale::createFromName(localeId_.c_str()), status));
  if (U_FAILURE(status) || !f) return isoCurrency + " " + std::to_string(amount);
  const icu::UnicodeString code = icu::UnicodeString::fromUTF8(isoCurrency);
  f->setCurrency(code.getBuffer(), status);
  icu::UnicodeString out;
  f->format(amount, out);
  return Utf8(out);
}

}  // namespace cardorin
