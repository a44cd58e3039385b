#include "cardorin/Platform.h"

#include "cardorin/DriverCommands.h"

namespace cardorin {

Platform& GetPlatform() {
  static Platform platform;
  return platform;
}

std::map<std::string, DriverCommand>& DriverCommands() {
  static std::map<std::string, DriverCommand> commands;
  return commands;
}

}  // namespace cardorin
