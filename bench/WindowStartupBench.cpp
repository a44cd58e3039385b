// Start-up to the first drawn frame, and peak memory, of `cardorin --script` in the window
// beside a bare SDL2 program that opens the same window and draws one picture and one text.
// Both answer one line on standard output once their first frame is on the screen (the game's
// answer to `frames 1`), and only then write it as PNG: encoding a screenshot is no part of a
// start, and a detailed table takes longer to compress than one picture on a flat colour. The
// time runs from the launch to that line. The game then runs half a second more, so that what
// it does after its first frame (the sound device opening, the music starting) counts in its
// memory, the process's peak resident size.
// Runs on $DISPLAY, or when there is none on two private Xvfb servers in turn, without GLX
// (SDL's software renderer) and with it (llvmpipe).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/XvfbDisplay.h"
#include "LaunchedProgram.h"

namespace {

constexpr int kRuns = 7;
constexpr int kWidth = 540, kHeight = 960;  // a 1080 x 1920 phone at half scale

struct Sample {
  double ms = 0;
  double peakMb = 0;
  bool ok = false;
};

// Launches `args`, waits for its first line of output, then for its end.
Sample Measure(const std::vector<std::string>& args) {
  Sample s;
  const auto start = std::chrono::steady_clock::now();
  cardorin::bench::LaunchedProgram program = cardorin::bench::Launch(args);
  if (!program.ok()) return s;
  program.WaitForFirstLine();
  s.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  program.Drain();
  int status = 0;
  rusage usage{};
  ::wait4(program.pid, &status, 0, &usage);
  s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  s.peakMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
  double gameMs = 0, bareMs = 0, gameMb = 0, bareMb = 0;
  bool ok = false;
};

// kRuns launches of each on the display in use, each game on fresh folders as a new player's.
Figures MeasureAll(const std::string& dir) {
  Figures f;
  const std::string script = dir + "/first-frame.script";
  std::ofstream(script) << "frames 1\nscreenshot " << dir << "/game.png\nwait 0.5\nquit\n";
  std::vector<double> gameMs, gameMb, bareMs, bareMb;
  for (int i = 0; i < kRuns; ++i) {
    const std::string data = dir + "/run" + std::to_string(i);
    const Sample g =
        Measure({CARDORIN_BINARY, "--script", script, "--data-dir", data + "/data", "--cache-dir",
                 data + "/cache", "--screen", "1080x1920", "--window-scale", "0.5", "--seed", "1"});
    const Sample b = Measure({BARE_WINDOW, CARDORIN_RESOURCES, std::to_string(kWidth),
                              std::to_string(kHeight), dir + "/bare.png"});
    if (!g.ok || !b.ok) {
      std::fprintf(stderr, "bench_window_startup: run %d failed (game %d, bare %d)\n", i, g.ok,
                   b.ok);
      return f;
    }
    gameMs.push_back(g.ms), gameMb.push_back(g.peakMb);
    bareMs.push_back(b.ms), bareMb.push_back(b.peakMb);
  }
  f = {Median(gameMs), Median(bareMs), Median(gameMb), Median(bareMb), true};
  return f;
}

void Print(const char* display, const Figures& f) {
  std::printf("%s:\n", display);
  std::printf("  %-40s %10.1f %10.1f %7.2fx %14s\n", "launch to first drawn frame (ms)", f.gameMs,
              f.bareMs, f.gameMs / f.bareMs, "<= 1.30x");
  std::printf("  %-40s %10.1f %10.1f %+7.1f %14s\n", "peak resident memory (MB)", f.gameMb,
              f.bareMb, f.gameMb - f.bareMb, "<= +10 MB");
}

}  // namespace

int main() {
  char pattern[] = "/tmp/cardorin-bench-XXXXXX";
  const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
  std::printf("Window start-up, median of %d runs each, window %d x %d:\n", kRuns, kWidth, kHeight);
  std::printf("  %-40s %10s %10s %8s %14s\n", "", "cardorin", "bare SDL2", "ratio", "goal");
  bool ok = true;
  if (const char* display = std::getenv("DISPLAY")) {
    const Figures f = MeasureAll(dir);
    ok = f.ok;
    if (ok) Print(("$DISPLAY " + std::string(display)).c_str(), f);
  } else {
    // A private Xvfb without GLX (SDL's software renderer) and one with it (llvmpipe).
    for (const bool glx : {false, true}) {
      cardorin::testing::XvfbDisplay xvfb("1280x1024x24", glx);
      if (!xvfb.ok()) {
        std::fprintf(stderr, "bench_window_startup: Xvfb did not start\n");
        return 1;
      }
      xvfb.Use();
      const Figures f = MeasureAll(dir);
      ok = ok && f.ok;
      if (f.ok) Print(glx ? "Xvfb with GLX" : "Xvfb without GLX", f);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return ok ? 0 : 1;
}
