#pragma once
// Debug-only logging: Log forwards to the platform log in builds that define the symbol named
// by ENABLE_LOGS, and does nothing in every other build.
#include <string>

namespace cardorin {

class Object;

class Logger {
 public:
  static constexpr const char* ENABLE_LOGS = "ENABLE_LOG";

  static void Log(const std::string& message);
  // `context` names the object the line is about; the log shows only the message.
  static void Log(const std::string& message, const Object* context);
  // The platform's debug-build flag.
  static bool isDebugBuild();
};

}  // namespace cardorin
