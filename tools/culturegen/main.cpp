// Writes the culture of every locale ICU has data for, as IcuCulture makes it, as C++ table
// rows sorted by code, {"de_DE", "de_DE", ".", ",", "EUR"}: the game's start reads its
// separators and currency there instead of loading ICU (CultureTable.h).
#include <unicode/locid.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "IcuCulture.h"

namespace {

// A C string literal of `s`, every byte outside letters, digits and a few signs in octal.
std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
        c == ',' || c == '.' || c == ' ') {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cardorin_culturegen OUTPUT\n");
    return 64;
  }
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  std::vector<std::string> codes;
  for (int32_t i = 0; i < count; ++i) codes.push_back(locales[i].getName());
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  for (const std::string& code : codes) {
    if (!cardorin::IcuCulture::IsKnownLanguage(code)) continue;
    const cardorin::IcuCulture culture(code);
    std::fprintf(out, "{%s, %s, %s, %s, %s},\n", Literal(code).c_str(),
                 Literal(culture.LocaleId()).c_str(), Literal(culture.GroupSeparator()).c_str(),
                 Literal(culture.DecimalSeparator()).c_str(),
                 Literal(culture.CurrencyCode()).c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
