// A promotion picture of 4096 x 4096 pixels (inside the decoder's limits) arriving at the
// second start in the window: the worst frame from a quarter second into the start (its first
// frames draw the whole table anew) until the banner is shown and just after,
// and the growth of the peak resident memory over the same span, beside the same start with a
// promotion server that offers no banner. Each run is a child process of its own (this program
// again, with --child) on a private Xvfb, its frames timed in the process at 60 frames a second.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

// Runs frames at 60 a second for `seconds` or until `until` holds; the slowest, in ms.
double Frames(DesktopHost& host, double seconds, const std::function<bool()>& until = {}) {
  double worst = 0;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end && !(until && until())) {
    const auto start = Clock::now();
    host.RunFrame(static_cast<float>(kFrame));
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    worst = std::max(worst, spent * 1000);
    if (spent < kFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent));
  }
  return worst;
}

int Child(const std::string& promoUrl, const std::string& dir) {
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
  Frames(host, 0.25, shown);  // the start's own first frames draw the whole table anew
  double worst = Frames(host, 20, shown);
  const double wait = std::chrono::duration<double>(Clock::now() - start).count();
  worst = std::max(worst, Frames(host, 0.5));  // the banner's first frames
  std::printf("%.2f %.1f %.2f %d\n", worst, PeakMb() - before, wait, shown() ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

struct Sample {
  double worstMs = 0, addedMb = 0, seconds = 0;
  bool shown = false, ok = false;
};

Sample RunChild(const std::string& self, const std::string& url, const std::string& dir) {
  Sample s;
  int out[2];
  if (::pipe(out) != 0) return s;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 2);
    ::execl(self.c_str(), self.c_str(), "--child", url.c_str(), dir.c_str(), nullptr);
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
  s.ok =
      WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      std::sscanf(text.c_str(), "%lf %lf %lf %d", &s.worstMs, &s.addedMb, &s.seconds, &shown) == 4;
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
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return Child(argv[2], argv[3]);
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
  const Sample none = RunChild(self, server.Url(), dir + "/none");
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (!banner.ok || !none.ok || !banner.shown) {
    std::fprintf(stderr, "bench_promo_picture: a run failed (banner %d shown %d, none %d)\n",
                 banner.ok, banner.shown, none.ok);
    return 1;
  }
  std::printf("The second start in the window, %d x %d PNG of %.1f MB on a loopback server:\n",
              kSide, kSide, picture.size() / 1048576.0);
  std::printf("%-44s %12s %12s %8s\n", "", "the picture", "no banner", "goal");
  std::printf("%-44s %12.2f %12.2f %8s\n", "worst frame until shown, and after (ms)",
              banner.worstMs, none.worstMs, "<= 8");
  std::printf("%-44s %12.1f %12.1f %8s\n", "peak resident memory added (MB)", banner.addedMb,
              none.addedMb, "<= 70");
  std::printf("%-44s %12.2f\n", "seconds from the start to the banner", banner.seconds);
  return 0;
}
