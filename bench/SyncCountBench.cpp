// The syncs (fsync and fdatasync, counted by a preloaded library) the game makes: from the
// launch in the window to its first drawn frame, on a first start with fresh folders and on the
// start after it, beside the bare SDL2 program; and through each four-hand split round played
// by the driver in `cardorin --headless`, with the round's saves.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "../tests/support/XvfbDisplay.h"
#include "HeadlessGame.h"
#include "LaunchedProgram.h"
#include "RoundScript.h"

namespace {

// Two kinds of run share one count file, which the preloaded counter rewrites with a running total
// while the measured process works. Window launches go through Measure, which reads that total at
// the first output line and again after exit. The rounds instead run inside one long-lived
// headless process, so each round's figure is the difference between a reading before it and one
// after it. A failed launch or round ends the program with 1 before the table is printed.
constexpr int kRounds = 10;

// A file that is missing or shorter than eight bytes reads as 0, so a process that never synced
// counts as none.
uint64_t ReadCount(const std::string& file) {
  uint64_t n = 0;
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(&n), sizeof n);
  return in ? n : 0;
}

struct Start {
  // Both are running totals from the launch, so total includes beforeFirstFrame.
  uint64_t beforeFirstFrame = 0, total = 0;
  bool ok = false;
};

// Launches `args` with the counter, reads the count at its first line of output (its first
// frame drawn) and at its end.
Start Measure(const std::vector<std::string>& args, const std::string& countFile) {
  Start s;
  // The counter creates its file only at the first sync, so without this a program that makes none
  // would be credited with the previous launch's count.
  std::filesystem::remove(countFile);
  cardorin::bench::LaunchedProgram program = cardorin::bench::Launch(
      args, {{"LD_PRELOAD", SYNC_COUNTER}, {"CARDORIN_SYNC_COUNT", countFile}});
  if (!program.ok()) return s;
  program.WaitForFirstLine();
  s.beforeFirstFrame = ReadCount(countFile);
  program.Drain();
  int status = 0;
  ::waitpid(program.pid, &status, 0);
  // A program killed by a signal fails here too, as WIFEXITED is false for it.
  s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  s.total = ReadCount(countFile);
  return s;
}

}  // namespace

int main() {
  cardorin::testing::XvfbDisplay xvfb;
  if (!xvfb.ok()) {
    std::fprintf(stderr, "bench_syncs: Xvfb did not start\n");
    return 1;
  }
  xvfb.Use();
  char pattern[] = "/tmp/cardorin-bench-syncs-XXXXXX";
  const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
  const std::string count = dir + "/count", script = dir + "/first-frame.script";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before a launch reads it.
  std::ofstream(script) << "screenshot " << dir << "/game.png\nquit\n";
  const std::vector<std::string> game = {CARDORIN_BINARY,
                                         "--script",
                                         script,
                                         "--data-dir",
                                         dir + "/window/data",
                                         "--cache-dir",
                                         dir + "/window/cache",
                                         "--screen",
                                         "1080x1920",
                                         "--window-scale",
                                         "0.5",
                                         "--seed",
                                         "1"};
  // The order matters: both starts use the same data and cache folders, so the second finds what
  // the first left there.
  const Start first = Measure(game, count);
  const Start second = Measure(game, count);
  const Start bare =
      Measure({BARE_WINDOW, CARDORIN_RESOURCES, "540", "960", dir + "/bare.png"}, count);
  if (!first.ok || !second.ok || !bare.ok) {
    std::fprintf(stderr, "bench_syncs: a start failed\n");
    return 1;
  }

  std::vector<uint64_t> perRound;
  bool played = true;
  {
    cardorin::bench::HeadlessGame headless(
        CARDORIN_BINARY, dir + "/headless",
        {std::string("LD_PRELOAD=") + SYNC_COUNTER, "CARDORIN_SYNC_COUNT=" + count});
    cardorin::bench::RoundPlayer player(
        [&](const std::string& command) { return headless.Send(command); });
    const auto& split = cardorin::bench::Rounds().back();
    headless.Send("wait 1");
    // One uncounted pass over all the rounds; after a failure the && skips the rest.
    for (const auto& r : cardorin::bench::Rounds()) played = played && player.Play(r);
    for (int i = 0; played && i < kRounds; ++i) {
      // This wait comes before the reading, so syncs made during it are not charged to the next
      // round.
      headless.Send("wait 5");
      const uint64_t before = ReadCount(count);
      played = player.Play(split);
      // With 40 before the round and 44 after it, 4 is stored.
      perRound.push_back(ReadCount(count) - before);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (!played || perRound.empty()) {
    std::fprintf(stderr, "bench_syncs: the rounds did not run through\n");
    return 1;
  }
  std::printf("Syncs (fsync, fdatasync) counted in the process:\n");
  std::printf("%-44s %10s %10s %10s %6s\n", "", "1st start", "2nd start", "bare SDL2", "goal");
  std::printf("%-44s %10llu %10llu %10llu %6s\n", "launch to the first drawn frame",
              static_cast<unsigned long long>(first.beforeFirstFrame),
              static_cast<unsigned long long>(second.beforeFirstFrame),
              static_cast<unsigned long long>(bare.beforeFirstFrame), "<= 5");
  std::printf("%-44s %10llu %10llu %10llu\n", "launch to exit",
              static_cast<unsigned long long>(first.total),
              static_cast<unsigned long long>(second.total),
              static_cast<unsigned long long>(bare.total));
  const uint64_t most = *std::max_element(perRound.begin(), perRound.end());
  // The uint64_t start value keeps the sum in 64 bits, and the casts keep the fraction: 43 syncs
  // over 10 rounds give 4.3.
  const double mean =
      static_cast<double>(std::accumulate(perRound.begin(), perRound.end(), uint64_t{0})) /
      static_cast<double>(perRound.size());
  std::printf("%-44s %10.1f %10llu %10s %6s\n", "a four-hand split round (mean, most)", mean,
              static_cast<unsigned long long>(most), "", "<= 6");
  // The goals are only printed, so a count above them still ends with 0.
  return 0;
}
