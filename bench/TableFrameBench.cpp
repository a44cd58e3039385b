// The engine's cost of one frame of the real game on a busy table: a round split to four hands,
// played through the automation driver in this process, with every frame timed (input, frame
// updates, sequences, destructions; the headless host draws nothing). The figures: the whole
// round, and its end (the dealer's turn, chips and win labels in flight), beside the same table
// at rest measured in the same run, against the 16.7 ms budget of a frame at 60 fps. The worst
// frames are listed with the syncs (fsync, fdatasync) made on the frame's thread while they ran,
// beside those of the other threads (the file writer's, the log checkpoints').
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "Driver.h"
#include "GameEntry.h"
#include "HeadlessHost.h"
#include "Options.h"
#include "RoundScript.h"
#include "SqliteFile.h"
#include "SyncTally.h"
#include "WalCheckpointer.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace {

using namespace cardorin;
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 15;
constexpr double kBudget = 1e6 / 60;
constexpr size_t kWorstListed = 5;

double ThreadCpuUs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct TimedFrame {
  double us;
  double cpuUs;  // the frame thread's own CPU time: the rest went to other threads or programs
  long syncs;    // on the frame's thread
  long pauses;   // of 0.1 ms, waited out for another connection's write
  int round, frame;
};

// The headless host with a stopwatch and a sync count on every frame.
class TimedHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void RunFrame(float dt) override {
    const long syncsBefore = SyncsOnThisThread(), pausesBefore = SqlitePausesWaited();
    const double cpuBefore = ThreadCpuUs();
    const auto start = Clock::now();
    HeadlessHost::RunFrame(dt);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const double cpuUs = ThreadCpuUs() - cpuBefore;
    if (!sink) return;
    sink->push_back(us);
    if (round >= 0)
      frames.push_back({us, cpuUs, SyncsOnThisThread() - syncsBefore,
                        SqlitePausesWaited() - pausesBefore, round, frame++});
  }
  std::vector<double>* sink = nullptr;
  int round = -1, frame = 0;  // the measured round under way, -1 when none
  std::vector<TimedFrame> frames;
};

void ListWorst(std::vector<TimedFrame> frames) {
  std::sort(frames.begin(), frames.end(),
            [](const TimedFrame& a, const TimedFrame& b) { return a.us > b.us; });
  std::printf(
      "the worst frames of the rounds (syncs made on the frame's thread, pauses of 0.1 ms it "
      "waited out for another connection's write):\n");
  for (size_t i = 0; i < std::min(kWorstListed, frames.size()); ++i)
    std::printf("  round %2d, frame %4d: %8.1f us (%8.1f of its own CPU), %ld syncs, %ld waits\n",
                frames[i].round + 1, frames[i].frame, frames[i].us, frames[i].cpuUs,
                frames[i].syncs, frames[i].pauses);
}

size_t CountNodes(const Node* n) {
  size_t count = 1;
  for (size_t i = 0; i < n->ChildCount(); ++i) count += CountNodes(n->Child(i));
  return count;
}

void Report(const char* what, std::vector<double> us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  const double mean = std::accumulate(us.begin(), us.end(), 0.0) / us.size();
  const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  std::printf("%-44s %8zu %10.1f %10.1f %10.1f %9.2f%%\n", what, us.size(), mean, p99, us.back(),
              100 * mean / kBudget);
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("cardorin-bench-table-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Options options;
  options.mode = RunMode::Headless;
  options.dataDir = dir / "data";
  options.cacheDir = dir / "cache";
  options.resources = CARDORIN_RESOURCES;
  std::vector<double> rest, round, end;
  size_t nodes = 0, sequences = 0;
  long frameThreadSyncs = 0, syncs = 0;
  int checkpoints = 0;
  std::vector<TimedFrame> frames;
  bool ok = true;
  {
    TimedHost host(options, InstallGame);
    host.StartRun();
    Driver driver(host);
    bool quit = false;
    bench::RoundPlayer player([&](const std::string& command) {
      return nlohmann::json::parse(driver.Run(command, quit), nullptr, false);
    });
    player.afterActions = [&] {
      nodes = 0;
      for (Node* c : host.scene()->Containers()) nodes = std::max(nodes, CountNodes(c));
      sequences = host.scene()->RunningSequences();
      host.sink = &end;
    };
    const auto& split = bench::Rounds().back();
    driver.Run("wait 1", quit);
    for (const auto& r : bench::Rounds()) ok = ok && player.Play(r);  // warm up
    const long syncsBefore = SyncsOfTheProcess(), frameThreadBefore = SyncsOnThisThread();
    const int checkpointsBefore = WalCheckpointsMade();
    for (int i = 0; ok && i < kRounds; ++i) {
      host.sink = &rest;
      driver.Run("wait 5", quit);
      host.sink = &round;
      host.round = i;
      host.frame = 0;
      const auto endBefore = static_cast<long>(end.size());
      ok = player.Play(split);
      host.sink = nullptr;
      host.round = -1;
      round.insert(round.end(), end.begin() + endBefore, end.end());
    }
    syncs = SyncsOfTheProcess() - syncsBefore;
    frameThreadSyncs = SyncsOnThisThread() - frameThreadBefore;
    checkpoints = WalCheckpointsMade() - checkpointsBefore;
    frames = std::move(host.frames);
  }
  std::filesystem::remove_all(dir);
  if (!ok) {
    std::fprintf(stderr, "bench: the rounds did not run through\n");
    return 1;
  }
  std::printf(
      "Frame cost of the game in microseconds (budget %.0f at 60 fps), %d rounds;\n"
      "at the dealer's turn the base panel holds %zu nodes and %zu sequences run:\n",
      kBudget, kRounds, nodes, sequences);
  std::printf("%-44s %8s %10s %10s %10s %10s\n", "", "frames", "mean", "p99", "worst", "budget");
  Report("four split hands, the whole round", round);
  Report("  its end: dealer, chips and labels in flight", end);
  Report("the same table at rest", rest);
  ListWorst(std::move(frames));
  std::printf("syncs in the rounds: %ld on the frame's thread, %ld on others; %d log checkpoints\n",
              frameThreadSyncs, syncs - frameThreadSyncs, checkpoints);
  return 0;
}
