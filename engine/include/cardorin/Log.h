#pragma once
// The platform log, the one log of the engine and the game. Lines are kept so the automation
// driver can answer `log`.
#include <string>
#include <vector>

namespace cardorin {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(LogLevel level, const std::string& message) = 0;
  virtual std::vector<std::string> Lines() const = 0;

  void Info(const std::string& m) { Write(LogLevel::Info, m); }
  void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
  void Error(const std::string& m) { Write(LogLevel::Error, m); }
  // Written only in builds that keep debug lines (ENABLE_LOG, the Debug configuration).
  void Debug(const std::string& m);
};

const char* LogLevelName(LogLevel level);

}  // namespace cardorin
