#pragma once
// A game at the table, played through the driver the way a player would: chips, the deal button,
// the action buttons and the dialogs by their node paths, rigged shoes, and waits that run the
// simulated clock until the round reaches a given point.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DriverProcess.h"

namespace cardorin::scenario {

using nlohmann::json;
using Prefs = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kDealButton = "BasePanel/DealBoard";
inline constexpr const char* kDealLabel = "BasePanel/DealBoard/DealButton Label";
inline constexpr const char* kBetSpot = "BasePanel/Bet";
inline constexpr const char* kBetLabel = "BasePanel/Bet/Bet BG/Bet";
inline constexpr const char* kCashLabel = "BasePanel/Cash/Cash";
inline constexpr const char* kStand = "BasePanel/ButtonBoard/Stand Button";
inline constexpr const char* kHit = "BasePanel/ButtonBoard/Hit Button";
inline constexpr const char* kDouble = "BasePanel/ButtonBoard/Double Button";
inline constexpr const char* kSplit = "BasePanel/ButtonBoard/Split Button";

// Chip indexes of the tray, by denomination in whole coins.
enum Chip { kChip1 = 0, kChip5, kChip10, kChip25, kChip50, kChip100, kChip500, kChip1000 };

class TableSession {
 public:
  // Starts a game on a fresh data folder, with `prefs` stored beforehand as the game would
  // store them. The clock starts at 2026-01-01T00:00:00Z unless `options` say otherwise. `env`
  // entries (NAME=VALUE) go into the game's environment (the kill switch, say).
  explicit TableSession(const Prefs& prefs = {}, std::vector<std::string> options = {},
                        std::vector<std::string> env = {});
  ~TableSession();

  json Send(const std::string& command, bool allowError = false) {
    return game_->Send(command, allowError);
  }
  json State() { return Send("state"); }
  DriverProcess& game() { return *game_; }
  // A new process on the same folders and options, after the last one was killed or has died.
  void Launch(std::vector<std::string> env = {});
  json Node(const std::string& path) { return Send("node " + path); }
  bool Exists(const std::string& path) { return !Send("node " + path, true).contains("error"); }
  std::string Text(const std::string& path);
  std::optional<std::string> Pref(const std::string& key);
  int64_t PrefNumber(const std::string& key);  // 0 when absent
  // The balance the cash file holds.
  int64_t CashFile() const;
  // Puts another balance in the cash file, in place, as an outside edit would (between runs).
  void SetCashFile(int64_t balance);
  const std::string& dataDir() const { return dataDir_; }
  double Now();  // scene seconds of the sound record's clock

  // Taps the node and expects that node to take the tap.
  void Tap(const std::string& path);
  void TapChip(int index);
  void Rig(const std::vector<int>& codes);
  // Taps the deal button until the round starts (a first tap on "REBET" only stakes).
  void Deal();
  // Takes any stake back, then stakes these chips.
  void Stake(const std::vector<int>& chips);

  // Runs the clock in steps until `done` holds for the state, at most `seconds`.
  bool WaitFor(const std::function<bool(const json&)>& done, double seconds = 30);
  // The current hand waits for the player's action.
  bool WaitForPlayer();
  bool WaitForReady();
  bool WaitForDialog(const std::string& kind = "Confirm");

  // The topmost open dialog of that kind ("Confirm" or "Alert").
  std::string DialogPath(const std::string& kind = "Confirm") {
    return "BasePanel/" + kind + "[-1]/Popup";
  }
  std::string DialogTitle(const std::string& kind = "Confirm");
  std::string DialogBody(const std::string& kind = "Confirm");
  int DialogCount(const std::string& kind);
  // Taps the accepting (true) or refusing (false) button of the topmost confirm dialog.
  void Answer(bool accept);
  void CloseAlert();

  // The sounds played since `from` (scene seconds): clip paths with their times.
  std::vector<std::pair<double, std::string>> SoundsSince(double from);

 private:
  std::string tmp_;
  std::string dataDir_;
  std::vector<std::string> options_;
  std::unique_ptr<DriverProcess> game_;
};

}  // namespace cardorin::scenario
