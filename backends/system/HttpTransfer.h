#pragma once
// One GET shared between the game's thread and the HTTP worker. The worker alone writes the
// answer until it sets `done`; the game reads it only after seeing `done`, and sets `abandoned`
// when it no longer wants the answer.
#include <atomic>
#include <string>

#include "cardorin/FileSystem.h"

namespace cardorin {

struct HttpTransfer {
  std::string url;
  std::atomic<bool> done{false};
  std::atomic<bool> abandoned{false};
  bool succeeded = false;
  long status = 0;  // the HTTP status of the final answer, 0 when none came
  Bytes body;
  std::string error;
};

}  // namespace cardorin
