// The engine's cost of one frame of the real game on a busy table: a round split to four hands,
// played through the automation driver in this process, with every frame timed (input, frame
// updates, sequences, destructions; the headless host draws nothing). The figures: the whole
// round, and its end (the dealer's turn, chips and win labels in flight), beside the same table
// at rest measured in the same run, against the 16.7 ms budget of a frame at 60 fps.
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
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace {

using namespace cardorin;
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 15;
constexpr double kBudget = 1e6 / 60;

// The headless host with a stopwatch on every frame.
class TimedHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void RunFrame(float dt) override {
    const auto start = Clock::now();
    HeadlessHost::RunFrame(dt);
    if (sink)
      sink->push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::vector<double>* sink = nullptr;
};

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
    for (int i = 0; ok && i < kRounds; ++i) {
      host.sink = &rest;
      driver.Run("wait 5", quit);
      host.sink = &round;
      const auto endBefore = static_cast<long>(end.size());
      ok = player.Play(split);
      host.sink = nullptr;
      round.insert(round.end(), end.begin() + endBefore, end.end());
    }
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
  return 0;
}
