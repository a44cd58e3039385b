#pragma once
// The platform log. Lines are kept so the automation driver can answer `log`.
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
};

const char* LogLevelName(LogLevel level);

}  // namespace cardorin
