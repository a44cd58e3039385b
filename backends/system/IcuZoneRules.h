#pragma once
// ICU's rules of a named time zone, in the ICU module.
#include <memory>
#include <string>

#include "IcuModule.h"

namespace cardorin {

// The zone of that name, UTC when ICU does not know it.
std::unique_ptr<ZoneRules> MakeIcuZone(const std::string& name);
bool IcuKnowsZone(const std::string& name);

}  // namespace cardorin
