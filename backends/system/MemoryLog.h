#pragma once
// A log that keeps its lines ("LEVEL: message") for the driver's `log` and echoes each one to
// standard error as it is written. Work on other threads (a picture decoded in the background)
// may write to it too.
#include <mutex>
#include <string>
#include <vector>

#include "cardorin/Log.h"

namespace cardorin {

class MemoryLog : public Log {
 public:
  explicit MemoryLog(bool echo = true) : echo_(echo) {}
  void Write(LogLevel level, const std::string& message) override;
  std::vector<std::string> Lines() const override;

 private:
  mutable std::mutex mutex_;
  bool echo_;
  std::vector<std::string> lines_;
};

}  // namespace cardorin
