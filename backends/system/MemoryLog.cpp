#include "MemoryLog.h"

#include <cstdio>

namespace cardorin {

void MemoryLog::Write(LogLevel level, const std::string& message) {
  std::string line = std::string(LogLevelName(level)) + ": " + message;
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
}

}  // namespace cardorin
