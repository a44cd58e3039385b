// The headless mode's speed: simulated seconds per wall second over a long automatic session of
// rounds driven through `cardorin --headless`, beside two baselines run in the same go: the same
// process with the table at rest for the same simulated time and the same looks at the state,
// and a bare scene (the host without the game) answering the same waits in this process.
// The wall time runs from the first answer (the start-up is done) to the last.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Driver.h"
#include "HeadlessGame.h"
#include "HeadlessHost.h"
#include "Options.h"
#include "RoundScript.h"

namespace {

using cardorin::bench::HeadlessGame;
using cardorin::bench::RoundPlayer;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Figure {
  double simulated = 0;  // seconds
  double wall = 0;       // seconds
  double Speed() const { return wall > 0 ? simulated / wall : 0; }
};

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Seconds since the session's start of an answered "time".
double SimulatedTime(const json& answer) {
  const std::string t = answer.value("time", "");
  if (t.size() < 19) return 0;
  return std::stod(t.substr(11, 2)) * 3600 + std::stod(t.substr(14, 2)) * 60 +
         std::stod(t.substr(17));
}

bool PlayRounds(const std::string& dir, int rounds, Figure& f) {
  HeadlessGame game(CARDORIN_BINARY, dir);
  const double start = SimulatedTime(game.Send("wait 1"));  // the chip tray settles
  const auto wall = Clock::now();
  RoundPlayer player([&game](const std::string& c) { return game.Send(c); });
  const auto& script = cardorin::bench::Rounds();
  for (int i = 0; i < rounds; ++i)
    if (!player.Play(script[i % script.size()])) return false;
  f.simulated = SimulatedTime(game.Send("frames 0")) - start;
  f.wall = Seconds(wall);
  return true;
}

// The same looks at the state and the same steps, with nobody playing.
void RestingTable(const std::string& dir, double simulated, Figure& f) {
  HeadlessGame game(CARDORIN_BINARY, dir);
  const double start = SimulatedTime(game.Send("wait 1"));
  const auto wall = Clock::now();
  for (double t = 0; t < simulated; t += RoundPlayer::kStep) {
    game.Send("node BasePanel/Confirm[-1]/Popup/CANCEL");
    game.Send("node BasePanel/Alert[-1]/Popup/OK");
    game.Send("state");
    game.Send("wait " + std::to_string(RoundPlayer::kStep));
  }
  f.simulated = SimulatedTime(game.Send("frames 0")) - start;
  f.wall = Seconds(wall);
}

// The host with its containers and stand-in services but no game, in this process.
void BareScene(const std::string& dir, double simulated, Figure& f) {
  cardorin::Options options;
  options.mode = cardorin::RunMode::Headless;
  options.dataDir = dir + "/data";
  options.cacheDir = dir + "/cache";
  options.resources = CARDORIN_RESOURCES;
  cardorin::HeadlessHost host(options, nullptr);
  host.StartRun();
  cardorin::Driver driver(host);
  bool quit = false;
  const auto wall = Clock::now();
  for (double t = 0; t < simulated; t += RoundPlayer::kStep)
    driver.Run("wait " + std::to_string(RoundPlayer::kStep), quit);
  f.simulated = host.scene()->Time();
  f.wall = Seconds(wall);
}

std::filesystem::path BenchDir() {
  return std::filesystem::temp_directory_path() /
         ("cardorin-bench-speed-" + std::to_string(::getpid()));
}

std::string FreshDir(const std::string& name) {
  const auto dir = BenchDir() / name;
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  // A count of rounds may be given; the options meant for the other benchmarks are not ours.
  int rounds = 100;
  if (argc > 1 && argv[1][0] != '-') rounds = std::atoi(argv[1]);
  Figure play, rest, bare;
  const bool played = rounds > 0 && PlayRounds(FreshDir("rounds"), rounds, play);
  if (played) {
    RestingTable(FreshDir("rest"), play.simulated, rest);
    BareScene(FreshDir("bare"), play.simulated, bare);
  }
  std::filesystem::remove_all(BenchDir());
  if (!played) {
    std::fprintf(stderr, "bench: the session of rounds did not run through\n");
    return 1;
  }
  std::printf("Headless speed over %d rounds (%.0f simulated seconds, %.0f frames):\n", rounds,
              play.simulated, play.simulated * 60);
  std::printf("%-54s %8s %10s %10s\n", "", "wall s", "sim s / s", "frames / s");
  const auto line = [](const char* what, const Figure& f) {
    std::printf("%-54s %8.3f %10.0f %10.0f\n", what, f.wall, f.Speed(), f.Speed() * 60);
  };
  line("rounds through cardorin --headless", play);
  line("same process, table at rest, same looks at the state", rest);
  line("bare scene without the game, waits only (in process)", bare);
  return 0;
}
