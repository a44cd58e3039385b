#pragma once
// One line of the automation driver as it is read: the command and its argument text, the
// counts and numbers the commands take (each refused with a clear message), and the answer's
// JSON text, which never fails on bytes a line echoes back.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace cardorin {

struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One `wait` or `frames` runs at most a leap year of frames of 1/60 s.
constexpr int64_t kMaxDriverFrames = 366LL * 86400 * 60;
// How far one drag may go, in layout units either way.
constexpr double kMaxDragUnits = 1e6;

struct DriverLine {
  bool skip = false;  // a blank line or a comment
  std::string command;
  std::string args;  // trimmed; a path may hold spaces
};

std::string TrimBlanks(const std::string& s);
DriverLine ParseDriverLine(const std::string& raw);

// A finite number, or a DriverError naming `what`.
double DriverNumber(const std::string& text, const std::string& what);
// `wait S`: the frames that S seconds cover (1.2 s is 72 frames).
int64_t WaitFrames(const std::string& args);
// `frames N`.
int64_t FrameCount(const std::string& args);

struct DragArgs {
  float dx = 0, dy = 0;
  std::string path;
};
// `drag DX DY PATH`.
DragArgs ParseDrag(const std::string& args);

// The answer as one line of JSON, with any byte that is not UTF-8 shown as U+FFFD.
std::string AnswerText(const nlohmann::json& answer);

}  // namespace cardorin
