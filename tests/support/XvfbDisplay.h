#pragma once
// A private X server (Xvfb) for tests that open the real window. It picks a free display
// number itself (-displayfd), so tests may run side by side.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace cardorin::testing {

class XvfbDisplay {
 public:
  // With `glx` the server offers OpenGL (llvmpipe), as a desktop does; the tests leave it out.
  explicit XvfbDisplay(const char* screen = "1280x1024x24", bool glx = false) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) ::dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      // Without GLX the window draws with SDL's own software renderer: exact pixels, and no
      // GPU driver loaded into the test's process.
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               "-noreset", glx ? "+extension" : "-extension", "GLX", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The server writes its display number and a newline once it accepts clients.
    while (pid_ > 0 && ::poll(&p, 1, 15000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":99"
  // Points this process (and the children it starts) at the server.
  void Use() const { ::setenv("DISPLAY", name_.c_str(), 1); }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace cardorin::testing
