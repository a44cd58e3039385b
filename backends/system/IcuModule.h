#pragma once
// ICU lives in a module of its own (libcardorin_icu.so, ProgramModule.h), loaded when the game
// first needs what only ICU knows: a price or a percentage in the player's forms, a month's
// name, a named time zone, or the culture of a language missing from the table made from ICU
// when the game is built (CultureTable.h). A start in a language of that table, in the system's
// time zone, loads no ICU.
#include <string>

#include "cardorin/Culture.h"

namespace cardorin {

// A time zone's offset from UTC, in milliseconds, at an instant given in UTC or in local time.
class ZoneRules {
 public:
  virtual ~ZoneRules() = default;
  virtual int OffsetMs(double unixMs, bool local) const = 0;
};

// What the module makes; each call may come from any thread.
struct IcuFunctions {
  Culture* (*makeCulture)(const std::string& systemLanguage);  // IcuCulture
  bool (*knownLanguage)(const std::string& code);
  ZoneRules* (*makeZone)(const std::string& name);  // UTC for a name ICU does not know
  bool (*knownZone)(const std::string& name);
};

// The module's functions, loaded on the first call; null when the module cannot be loaded (the
// reason is written to standard error, once).
const IcuFunctions* LoadIcu();

}  // namespace cardorin
