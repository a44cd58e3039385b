#pragma once
// The automation driver: one command a line in, exactly one JSON object a line out.
#include <iosfwd>
#include <string>

namespace cardorin {

class Host;

class Driver {
 public:
  explicit Driver(Host& host) : host_(host) {}
  // Answers one command line; empty for a blank or comment line. Sets `quit` on quit.
  std::string Run(const std::string& line, bool& quit);
  // Reads commands until quit or the end of the input; returns the exit status.
  int Loop(std::istream& in, std::ostream& out);

 private:
  Host& host_;
};

}  // namespace cardorin
