// Writes the currency of every region ICU knows as C++ table rows, {"DE", "EUR"}, for the
// browser build, whose Intl formats currencies but cannot tell a region's own.
#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cardorin_currencygen OUTPUT\n");
    return 64;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  for (const char* const* region = icu::Locale::getISOCountries(); *region; ++region) {
    const std::string locale = std::string("und_") + *region;
    UChar code[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    if (ucurr_forLocale(locale.c_str(), code, 4, &status) != 3 || U_FAILURE(status)) continue;
    std::string currency;
    icu::UnicodeString(code, 3).toUTF8String(currency);
    std::fprintf(out, "{\"%s\", \"%s\"},\n", *region, currency.c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
