/*
 * Writes debug messages only in builds that define ENABLE_LOG, and names the log levels, with INFO
 * for an unknown value.
 */
#include "cardorin/Log.h"

namespace cardorin {

void Log::Debug(const std::string& m) {
#ifdef ENABLE_LOG
  Write(LogLevel::Debug, m);
#else
  (void)m;
#endif
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

}  // namespace cardorin
