#pragma once
// A program the window benchmarks launch: its standard output on a pipe (it writes one line once
// its first frame is drawn), its standard error dropped, and extra environment set in the child.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace cardorin::bench {

struct LaunchedProgram {
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output

  bool ok() const { return pid > 0; }
  // Reads up to its first line: the first frame is on the screen.
  void WaitForFirstLine() const {
    char c;
    while (::read(out, &c, 1) == 1 && c != '\n') {
    }
  }
  // Reads the rest of its output, until it closes it.
  void Drain() {
    char c;
    while (::read(out, &c, 1) == 1) {
    }
    ::close(out);
    out = -1;
  }
};

inline LaunchedProgram Launch(const std::vector<std::string>& args,
                              const std::vector<std::pair<std::string, std::string>>& env = {}) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 2);
    ::close(out[0]);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return {};
  }
  return {pid, out[0]};
}

}  // namespace cardorin::bench
