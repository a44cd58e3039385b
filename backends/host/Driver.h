#pragma once
// The automation driver: one command a line in, exactly one JSON object a line out.
//
// A command is planned first: the presses it queues and the frames it runs, step by step, then
// its answer. The headless and script modes run the steps at once (Run); a host whose frames
// come from elsewhere, such as a page's animation frames, runs them as they come and asks for
// the answer at the end.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cardorin/Math.h"
#include "cardorin/Scene.h"

namespace cardorin {

class Host;

struct DriverStep {
  std::vector<PointerEvent> presses;  // in layout units, queued before the frames
  int64_t frames = 0;                 // frames of 1/60 s ...
  double seconds = -1;                // ... or, where time is real, frames for this long
};

struct DriverJob {
  std::vector<DriverStep> steps;
  std::function<std::string()> answer;  // after the last step
  bool quit = false;
};

class Driver {
 public:
  explicit Driver(Host& host) : host_(host) {}
  // The steps and the answer of one command line; no steps and an empty answer for a blank or
  // comment line. Errors found while planning are answered as {"error": ...}.
  DriverJob Plan(const std::string& line);
  // Answers one command line, running its frames now; empty for a blank or comment line.
  // Sets `quit` on quit.
  std::string Run(const std::string& line, bool& quit);
  // Reads commands until quit or the end of the input; returns the exit status.
  int Loop(std::istream& in, std::ostream& out);

 private:
  std::string Answer(const std::string& cmd, const std::string& args, DriverJob& job);

  Host& host_;
};

}  // namespace cardorin
