// The entry of the ICU module (libcardorin_icu.so), which LoadIcu loads when the game first
// needs ICU: the program itself links no ICU.
#include "IcuModule.h"

#include "IcuCulture.h"
#include "IcuZoneRules.h"

namespace {

const cardorin::IcuFunctions kFunctions{
    [](const std::string& language) -> cardorin::Culture* {
      return new cardorin::IcuCulture(language);
    },
    [](const std::string& code) { return cardorin::IcuCulture::IsKnownLanguage(code); },
    [](const std::string& name) { return cardorin::MakeIcuZone(name).release(); },
    [](const std::string& name) { return cardorin::IcuKnowsZone(name); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const cardorin::IcuFunctions*
CardorinIcuFunctions() {
  return &kFunctions;
}
