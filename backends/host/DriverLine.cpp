/*
 * Reads a driver line as text and checks its numbers before they reach the host. ParseDriverLine
 * splits off the command; WaitFrames, FrameCount and ParseDrag read the arguments through
 * DriverNumber, and bad input throws DriverError instead of yielding a default.
 */
#include "DriverLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace cardorin {

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

DriverLine ParseDriverLine(const std::string& raw) {
  DriverLine out;
  const std::string line = TrimBlanks(raw);
  if (line.empty() || line[0] == '#') {
    out.skip = true;
    return out;
  }
  const size_t space = line.find(' ');
  // Without a space the position is npos, and substr then takes the whole line.
  out.command = line.substr(0, space);
  out.args = space == std::string::npos ? "" : TrimBlanks(line.substr(space + 1));
  return out;
}

double DriverNumber(const std::string& text, const std::string& what) {
  // Beyond a double's range reads as infinite, below it as 0.
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  const auto used = static_cast<size_t>(end - text.c_str());
  // The whole text must be used up: "12x" stops after two of three characters and is refused, as
  // is an empty text.
  if (used == 0 || used != text.size() || !std::isfinite(v))
    throw DriverError(what + " must be a number, got \"" + text + "\"");
  return v;
}

namespace {

int64_t CheckedFrames(double frames, const char* command) {
  // Compared as a double, before the cast: converting a value beyond int64_t's range would be
  // undefined.
  if (frames > static_cast<double>(kMaxDriverFrames))
    throw DriverError(std::string(command) + " runs at most " + std::to_string(kMaxDriverFrames) +
                      " frames (366 days) at once");
  return static_cast<int64_t>(frames);
}

}  // namespace

int64_t WaitFrames(const std::string& args) {
  // Part of a frame counts as a whole one: 0.01 s is 0.6 frames and gives 1.
  const double s = DriverNumber(args, "wait's seconds");
  if (s < 0) throw DriverError("wait takes seconds of zero or more");
  // The tolerance keeps a decimal such as 0.7 from counting a frame more than it covers.
  return CheckedFrames(std::max(0.0, std::ceil(s * 60 - 1e-6)), "wait");
}

int64_t FrameCount(const std::string& args) {
  const double n = DriverNumber(args, "frames' count");
  if (n < 0 || n != std::floor(n)) throw DriverError("frames takes a whole count");
  return CheckedFrames(n, "frames");
}

DragArgs ParseDrag(const std::string& args) {
  std::istringstream in(args);
  std::string dx, dy, path;
  in >> dx >> dy;
  // The rest of the line is the path, with its inner spaces kept. A missing DX or DY stays empty
  // and is refused by DriverNumber below.
  std::getline(in, path);
  DragArgs out;
  for (auto [text, name, value] :
       {std::tuple{dx, "drag's DX", &out.dx}, std::tuple{dy, "drag's DY", &out.dy}}) {
    const double v = DriverNumber(text, name);
    if (std::fabs(v) > kMaxDragUnits)
      throw DriverError(std::string(name) + " must be within a million layout units");
    *value = static_cast<float>(v);
  }
  out.path = TrimBlanks(path);
  return out;
}

std::string AnswerText(const nlohmann::json& answer) {
  // The library's default handler throws on bad UTF-8, and Plan calls this from inside its own
  // catch, where a second throw would escape.
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace cardorin
