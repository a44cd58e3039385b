#pragma once
// Rounds a benchmark plays through the automation driver the way a player would: a rigged shoe,
// the chip and the deal button, the action buttons once the hand waits for them, then the wait
// for the table to be ready again. A dialog in the way (the rating question, an alert) is
// answered with its refusing button; an interstitial break is sat out. Works on any `Send` that
// answers one driver command.
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cardorin::bench {

struct ScriptedRound {
  const char* name;
  std::vector<int> shoe;
  std::vector<const char*> actions;  // action buttons, each tapped once the hand waits
};

inline constexpr const char* kButtons = "BasePanel/ButtonBoard/";

// Dealer ten and seven throughout, except for the splits' round (two and seven, then a bust).
inline const std::vector<ScriptedRound>& Rounds() {
  static const std::vector<ScriptedRound> rounds = {
      {"stand on 17", {110, 107, 209, 308}, {"Stand Button"}},
      {"hit to 19", {110, 107, 205, 306, 208}, {"Hit Button", "Stand Button"}},
      {"double on 11", {110, 107, 205, 306, 209}, {"Double Button"}},
      {"four split hands",
       {102, 107, 208, 308, 408, 110, 109, 108, 103, 210, 106, 310},
       {"Split Button", "Split Button", "Stand Button", "Split Button", "Stand Button",
        "Stand Button", "Stand Button"}},
  };
  return rounds;
}

class RoundPlayer {
 public:
  using Send = std::function<nlohmann::json(const std::string&)>;
  static constexpr double kStep = 0.25;  // simulated seconds between two looks at the state

  explicit RoundPlayer(Send send) : send_(std::move(send)) {}

  // Runs once the round's last action is tapped, while the dealer plays and the results show.
  std::function<void()> afterActions;

  // Plays one round from a ready table back to a ready table; false (with a line on standard
  // error) when the game did not follow.
  bool Play(const ScriptedRound& round) {
    // An interstitial break after a round closes by itself; the player sits it out.
    const auto free = [this](const nlohmann::json& s) {
      return s["stage"] == "READY" && send_("node SystemPanel/Interstitial Ad").contains("error");
    };
    if (!WaitFor(free)) return Fail(round, "the table never became ready");
    std::string shoe = "shoe";
    for (int code : round.shoe) shoe += " " + std::to_string(code);
    send_(shoe);
    if (send_("state")["bet"] == 0) send_("tap BasePanel/ChipBoard/ChipBoard Panel/Chip#0");
    // A remembered stake makes the first tap a rebet; the second deals.
    for (int tap = 0; tap < 2 && send_("state")["stage"] == "READY"; ++tap)
      send_("tap BasePanel/DealBoard");
    if (send_("state")["stage"] == "READY") return Fail(round, "the deal did not start");
    for (const char* action : round.actions) {
      if (!WaitFor(HandWaits)) return Fail(round, "no hand waited for the player");
      send_(std::string("tap ") + kButtons + action);
    }
    if (afterActions) afterActions();
    if (!WaitFor([](const nlohmann::json& s) { return s["stage"] == "READY"; })) {
      return Fail(round, "the round never ended");
    }
    return true;
  }

 private:
  static bool HandWaits(const nlohmann::json& s) {
    const std::string stage = s["stage"];
    if (s["isDealing"] || (stage != "PLAYER_DEAL" && stage != "AFTER_DEAL")) return false;
    const auto& hands = s["hands"];
    const int current = s["current_hand"];
    return current < static_cast<int>(hands.size()) && hands[current]["result"] == "NONE";
  }

  bool WaitFor(const std::function<bool(const nlohmann::json&)>& done) {
    for (double waited = 0; waited < 60; waited += kStep) {
      AnswerDialogs();
      if (done(send_("state"))) return true;
      send_("wait " + std::to_string(kStep));
    }
    return false;
  }

  void AnswerDialogs() {
    for (const char* dialog : {"Confirm[-1]/Popup/CANCEL", "Alert[-1]/Popup/OK"}) {
      const std::string path = std::string("BasePanel/") + dialog;
      if (!send_("node " + path).contains("error")) send_("tap " + path);
    }
  }

  bool Fail(const ScriptedRound& round, const char* what) {
    std::fprintf(stderr, "bench: round \"%s\": %s; the state: %s\n", round.name, what,
                 send_("state").dump().c_str());
    return false;
  }

  Send send_;
};

}  // namespace cardorin::bench
