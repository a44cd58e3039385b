/*
 * Loads the ICU module on the first call and keeps the answer for the process, so a failed load is
 * reported once, yields null and is not tried again.
 */
#include <cstdio>

#include "IcuModule.h"
#include "ProgramModule.h"

namespace cardorin {

const IcuFunctions* LoadIcu() {
  static const IcuFunctions* const functions = [] {
    std::string error;
    using Entry = const IcuFunctions* (*)();
    auto entry = reinterpret_cast<Entry>(LoadModuleEntry("icu", "CardorinIcuFunctions", error));
    if (!entry) {
      std::fprintf(stderr, "WARNING: ICU cannot be loaded (%s); English forms and UTC stand in\n",
                   error.c_str());
      return static_cast<const IcuFunctions*>(nullptr);
    }
    return entry();
  }();
  return functions;
}

}  // namespace cardorin
