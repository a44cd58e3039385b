/*
 * Builds each line before taking the lock, then echoes and stores it under that lock, so both show
 * the same order.
 */
#include "MemoryLog.h"

#include <cstdio>

namespace cardorin {

void MemoryLog::Write(LogLevel level, const std::string& message) {
  std::string line = std::string(LogLevelName(level)) + ": " + message;
  std::lock_guard lock(mutex_);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
}

std::vector<std::string> MemoryLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace cardorin
