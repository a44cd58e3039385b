#pragma once
// Commands the game and the stand-in services add to the automation driver ("state", "shoe",
// "sandbox", ...). Each takes the rest of the line and answers one JSON object as text; it may
// throw std::runtime_error, which the driver answers as {"error": ...}.
#include <functional>
#include <map>
#include <string>

namespace cardorin {

using DriverCommand = std::function<std::string(const std::string& args)>;

// The commands of the current run; cleared when a run ends.
std::map<std::string, DriverCommand>& DriverCommands();

}  // namespace cardorin
