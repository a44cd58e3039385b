#pragma once
// The cultures of the languages ICU has data for, as IcuCulture makes them, listed from ICU
// when the game is built (tools/culturegen): a start in one of them needs no ICU for its
// separators and currency. What only ICU can do (a price, a percentage, a month's name) loads
// ICU the first time it is asked for (IcuModule.h).
#include <memory>
#include <string>

#include "IcuModule.h"
#include "cardorin/Culture.h"

namespace cardorin {

struct CultureRow {
  const char* language;  // the code as given, "de_DE"
  const char* localeId;  // ICU's name of its locale
  const char* group;
  const char* decimal;
  const char* currency;
};

// The row of that exact code, or null.
const CultureRow* FindCulture(const std::string& language);

using IcuLoader = const IcuFunctions* (*)();

// The culture of `systemLanguage` (English for an empty one), from the table when it is there,
// else from ICU (loaded with `load`); when ICU cannot be loaded, prices, percentages and month
// names take plain English forms written with the culture's own separators.
std::unique_ptr<Culture> MakeNativeCulture(const std::string& systemLanguage,
                                           IcuLoader load = LoadIcu);
bool IsKnownNativeLanguage(const std::string& code);

}  // namespace cardorin
