// The CPU time of the game resting at its table in the window, over 10 s of a second start
// (the bonus counting down, the music on), beside a bare SDL2 program that redraws one text
// once a second for the same 10 s. Both run on a private Xvfb; the CPU time is the process's
// own (every thread, from /proc), and the screen is read every 100 ms to find when what it shows
// changed: the countdown must still tick every second, so no two changes lie much more than a
// second apart. (Counting the whole seconds that saw a change would miss one now and then when
// the ticks fall near the second's boundary and the sampling's drift puts two in one second.)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/XvfbDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr double kSettleSeconds = 4, kMeasureSeconds = 10;

pid_t Launch(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

bool RunToEnd(const std::vector<std::string>& args) {
  const pid_t pid = Launch(args);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// User plus system time of every thread of the process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string f;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::atoll(f.c_str());
    if (i == 15) stime = std::atoll(f.c_str());
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::getauxval(AT_CLKTCK));
}

uint64_t ScreenHash(Display* display) {
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), 0, 0, kScreenW, kScreenH, AllPlanes, ZPixmap);
  if (!image) return 0;
  uint64_t h = 1469598103934665603ull;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
  for (size_t i = 0; i < bytes; i += 4) {
    h ^= *reinterpret_cast<const uint32_t*>(image->data + i);
    h *= 1099511628211ull;
  }
  XDestroyImage(image);
  return h;
}

struct Sample {
  double cpuPercent = -1;
  int changes = 0;
  double longestGap = 0;  // seconds between two changes, or from the start or to the end
};

// Lets the program settle, then measures it for kMeasureSeconds and ends it.
Sample Measure(const std::vector<std::string>& args, Display* display) {
  Sample s;
  const pid_t pid = Launch(args);
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
  const double cpu0 = CpuSeconds(pid);
  const auto start = Clock::now();
  double previous = 0;
  uint64_t last = ScreenHash(display);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (t >= kMeasureSeconds) break;
    const uint64_t h = ScreenHash(display);
    if (h != last) {
      ++s.changes;
      s.longestGap = std::max(s.longestGap, t - previous);
      previous = t;
    }
    last = h;
  }
  const double cpu1 = CpuSeconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  ::kill(pid, SIGTERM);  // SDL turns it into a quit
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (cpu0 >= 0 && cpu1 >= 0) s.cpuPercent = 100 * (cpu1 - cpu0) / wall;
  s.longestGap = std::max(s.longestGap, wall - previous);
  return s;
}

}  // namespace

int main() {
  const std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
  cardorin::testing::XvfbDisplay xvfb(screen.c_str());
  if (!xvfb.ok()) {
    std::fprintf(stderr, "bench_idle_cpu: Xvfb did not start\n");
    return 1;
  }
  xvfb.Use();
  Display* display = XOpenDisplay(xvfb.name().c_str());
  if (!display) {
    std::fprintf(stderr, "bench_idle_cpu: cannot read the screen of %s\n", xvfb.name().c_str());
    return 1;
  }
  char pattern[] = "/tmp/cardorin-bench-idle-XXXXXX";
  const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
  const std::string script = dir + "/first-start.script";
  std::ofstream(script) << "wait 3\nquit\n";
  const std::vector<std::string> common = {
      "--data-dir", dir + "/data",    "--cache-dir", dir + "/cache", "--screen",
      "1080x1920",  "--window-scale", "0.5",         "--seed",       "1"};
  std::vector<std::string> first = {CARDORIN_BINARY, "--script", script};
  first.insert(first.end(), common.begin(), common.end());
  std::vector<std::string> second = {CARDORIN_BINARY};
  second.insert(second.end(), common.begin(), common.end());
  if (!RunToEnd(first)) {
    std::fprintf(stderr, "bench_idle_cpu: the first start failed\n");
    return 1;
  }
  const Sample game = Measure(second, display);
  const Sample bare = Measure(
      {BARE_WINDOW, CARDORIN_RESOURCES, "540", "960", dir + "/bare.png", "--tick"}, display);
  XCloseDisplay(display);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);

  std::printf("At rest in the window for %.0f s (after %.0f s to settle), window 540 x 960:\n",
              kMeasureSeconds, kSettleSeconds);
  std::printf("%-40s %12s %12s %8s\n", "", "cardorin", "bare SDL2", "goal");
  std::printf("%-40s %12.2f %12.2f %8s\n", "CPU time (% of one core)", game.cpuPercent,
              bare.cpuPercent, "<= 1");
  std::printf("%-40s %12d %12d %8s\n", "times the screen changed", game.changes, bare.changes, "");
  std::printf("%-40s %12.2f %12.2f %8s\n", "longest time without a change (s)", game.longestGap,
              bare.longestGap, "< 1.5");
  return game.cpuPercent < 0 ? 1 : 0;
}
