// A promotion picture of 4096 x 4096 pixels (inside the decoder's limits) arriving at the
// second start in the window: the worst frame from a quarter second into the start until the
// banner is shown and half a second after, the frames that show it, and the growth of the peak
// resident memory over the same span, beside the same start, for as long, with a promotion
// server that offers no banner. The start's first quarter second (its first frames draw the
// whole table anew) is timed apart, in both runs. Each run is a child process of its own (this
// program again, with --child) on a private Xvfb, its frames timed in the process at 60 frames
// a second; each worst frame is given with the frame thread's own CPU time in it, which other
// programs on the machine do not lengthen.
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/LoopbackServer.h"
#include "../tests/support/XvfbDisplay.h"
#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "GameEntry.h"
#include "MemoryLog.h"
#include "Options.h"
#include "PngJpegCodec.h"
#include "cardorin/Scene.h"

namespace {

using namespace cardorin;
using Clock = std::chrono::steady_clock;
constexpr int kSide = 4096;
constexpr double kFrame = 1.0 / 60;

double PeakMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double ThreadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The slowest frame of a span, in ms, and the frame thread's own CPU time in it; and its last.
struct Worst {
  double ms = 0, cpuMs = 0;
  double lastMs = 0, lastCpuMs = 0;
  void Take(const Worst& o) {
    if (o.ms > ms) ms = o.ms, cpuMs = o.cpuMs;
  }
};

// Runs frames at 60 a second for `seconds` or until `until` holds; the slowest.
Worst Frames(DesktopHost& host, double seconds, const std::function<bool()>& until = {}) {
  Worst worst;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end && !(until && until())) {
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    host.RunFrame(static_cast<float>(kFrame));
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    worst.lastMs = spent * 1000;
    worst.lastCpuMs = ThreadCpuMs() - cpu;
    worst.Take({worst.lastMs, worst.lastCpuMs});
    if (spent < kFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent));
  }
  return worst;
}

// `seconds` > 0: the span runs that long, not until a banner shows.
int Child(const std::string& promoUrl, const std::string& dir, double seconds) {
  Options options;
  options.mode = RunMode::Script;
  options.resources = CARDORIN_RESOURCES;
  options.dataDir = dir + "/data";
  options.cacheDir = dir + "/cache";
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  options.windowScale = 0.5f;
  options.seed = 1;
  options.promoUrl = promoUrl;
  options.sandbox = {{"interstitial", "nofill"}};
  std::string error;
  auto window = DesktopWindow::Open(options, error);
  if (!window) return 2;
  DesktopHost host(options, InstallGame, *window);
  host.SetPaced(false);
  host.StartRun();
  Frames(host, 1);
  host.Restart();  // the second start asks the promotion server
  const double before = PeakMb();
  auto shown = [&] { return host.scene()->FindPath("BannerPanel/BlackScreen") != nullptr; };
  const auto start = Clock::now();
  const Worst first = Frames(host, 0.25, shown);  // the start's own first frames
  const std::function<bool()> until = seconds > 0 ? std::function<bool()>() : shown;
  Worst worst = Frames(host, seconds > 0 ? seconds - 0.25 : 20, until);
  const double wait = std::chrono::duration<double>(Clock::now() - start).count();
  const Worst banner = Frames(host, 0.5);  // the frames that show the banner
  worst.Take(banner);
  std::printf("%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.1f %.2f %d\n", worst.ms, worst.cpuMs,
              worst.lastMs, worst.lastCpuMs, banner.ms, banner.cpuMs, first.ms, first.cpuMs,
              PeakMb() - before, wait, shown() ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

struct Sample {
  Worst worst, banner, first;
  double addedMb = 0, seconds = 0;
  bool shown = false, ok = false;
};

Sample RunChild(const std::string& self, const std::string& url, const std::string& dir,
                double seconds = 0) {
  Sample s;
  int out[2];
  if (::pipe(out) != 0) return s;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (!std::getenv("DBGP")) ::dup2(quiet, 2);
    const std::string span = std::to_string(seconds);
    ::execl(self.c_str(), self.c_str(), "--child", url.c_str(), dir.c_str(), span.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char c;
  while (::read(out[0], &c, 1) == 1) text += c;
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  int shown = 0;
  s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %d", &s.worst.ms,
                     &s.worst.cpuMs, &s.worst.lastMs, &s.worst.lastCpuMs, &s.banner.ms,
                     &s.banner.cpuMs, &s.first.ms, &s.first.cpuMs, &s.addedMb, &s.seconds,
                     &shown) == 11;
  s.shown = shown == 1;
  return s;
}

// Smooth colour fields with rings: a picture that compresses as a real one does.
Bytes MakePicture() {
  RgbaImage image{kSide, kSide, std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * kSide + x) * 4;
      const double r = std::hypot(x - kSide / 2.0, y - kSide / 2.0);
      p[0] = static_cast<uint8_t>(x * 255 / kSide);
      p[1] = static_cast<uint8_t>(y * 255 / kSide);
      p[2] = static_cast<uint8_t>(static_cast<int>(r / 24) % 2 ? 200 : 60);
      p[3] = 255;
    }
  MemoryLog quiet(false);
  return PngJpegCodec(&quiet).EncodePng(image).value_or(Bytes{});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
    return Child(argv[2], argv[3], std::atof(argv[4]));
  cardorin::testing::XvfbDisplay xvfb;
  if (!xvfb.ok()) {
    std::fprintf(stderr, "bench_promo_picture: Xvfb did not start\n");
    return 1;
  }
  xvfb.Use();
  const Bytes picture = MakePicture();
  bool offer = true;
  cardorin::testing::LoopbackServer server;
  server.server().Get("/cross/", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(offer ? server.Url() + "/img/promo_1.png|https://example.com/promoted" : "",
                    "text/plain");
  });
  server.server().Get("/img/promo_1.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(picture.begin(), picture.end()), "image/png");
  });
  server.Start();
  char pattern[] = "/tmp/cardorin-bench-promo-XXXXXX";
  const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const Sample banner = RunChild(self, server.Url(), dir + "/banner");
  offer = false;
  const Sample none = RunChild(self, server.Url(), dir + "/none", banner.seconds);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (!banner.ok || !none.ok || !banner.shown) {
    std::fprintf(stderr, "bench_promo_picture: a run failed (banner %d shown %d, none %d)\n",
                 banner.ok, banner.shown, none.ok);
    return 1;
  }
  std::printf("The second start in the window, %d x %d PNG of %.1f MB on a loopback server:\n",
              kSide, kSide, picture.size() / 1048576.0);
  auto row = [](const char* what, const Worst& a, const Worst& b, const char* goal) {
    std::printf("%-44s %6.2f (%5.2f) %6.2f (%5.2f) %8s\n", what, a.ms, a.cpuMs, b.ms, b.cpuMs,
                goal);
  };
  std::printf("%-44s %14s %14s %8s\n", "worst frame, ms (its own CPU time, ms)", "the picture",
              "no banner", "goal");
  row("from 0.25 s until shown, and 0.5 s after", banner.worst, none.worst, "<= 8");
  row("  the banner's first 0.5 s (same span)", banner.banner, none.banner, "");
  std::printf("%-44s %6.2f (%5.2f) %6.2f (%5.2f)\n", "  the frame that shows it (same frame)",
              banner.worst.lastMs, banner.worst.lastCpuMs, none.worst.lastMs, none.worst.lastCpuMs);
  row("the start's first 0.25 s (drawn whole)", banner.first, none.first, "");
  std::printf("%-44s %14.1f %14.1f %8s\n", "peak resident memory added (MB)", banner.addedMb,
              none.addedMb, "<= 70");
  std::printf("%-44s %14.2f\n", "seconds from the start to the banner", banner.seconds);
  return 0;
}
