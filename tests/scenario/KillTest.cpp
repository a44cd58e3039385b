// The kill test: one player's long session on one data folder (rounds with hits, doubles, splits
// and insurance, bonuses, purchases, rewarded videos) while the game is SIGKILLed again and again
// at random moments: at a random flush of its files (through the kill switch) or a random
// instant of a running command. After every kill the game starts again on the same folder, and
// the test checks that the start works, that the balance plus the stakes on the table is the
// total before or after the operation that was cut short (nothing else), that a purchase is
// never credited twice, and that a round on the table comes back with its cards and ends with
// its payout. It prints its counts.
//
// `make test` runs a short session; `make killtest` a long one (CARDORIN_KILLS=1000).
// CARDORIN_KILL_TRACE=1 prints every command sent to the game on standard error.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "KillSwitch.h"
#include "TableSession.h"

namespace cardorin::scenario {
namespace {

struct Died {};

// One rigged round: the shoe, what the player does, and the net result in stakes.
struct Scenario {
  const char* name;
  std::vector<int> shoe;  // dealer up, hole, player's two, then the draws in order
  // Action by (hands on the table, hand in play, its card count); stand when none is given.
  std::map<std::tuple<int, int, int>, const char*> plan;
  bool insurance;     // the answer to the insurance question
  int netHalves;      // the round's net result in halves of the stake
  int interimHalves;  // the insurance lost or paid before the settlement, in halves (0: none)
};

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> all = {
      {"blackjack", {105, 107, 101, 113}, {}, false, 3, 0},
      {"stand and win", {110, 107, 210, 209}, {}, false, 2, 0},
      {"hit and bust", {110, 108, 210, 206, 309}, {{{1, 0, 2}, "Hit"}}, false, -2, 0},
      {"double on eleven", {106, 110, 205, 206, 309, 209}, {{{1, 0, 2}, "Double"}}, false, 4, 0},
      {"split eights",
       {110, 107, 108, 208, 103, 209, 210},
       {{{1, 0, 2}, "Split"}, {{2, 0, 2}, "Double"}},
       false,
       4,
       0},
      {"insured natural", {101, 113, 209, 208}, {}, true, -1, 1},
      {"insured, no natural", {101, 107, 210, 209}, {}, true, 1, -1},
      {"declined, hit to 19", {101, 106, 210, 205, 204}, {{{1, 0, 2}, "Hit"}}, false, 2, 0},
      {"dealer natural", {110, 101, 209, 207}, {}, false, -2, 0},
      {"push", {110, 108, 210, 308}, {}, false, 0, 0},
  };
  return all;
}

constexpr int64_t kPackCoins[] = {12000, 45000, 105000, 300000, 1050000, 3600000};

struct Counts {
  int kills = 0, byTime = 0, starts = 0, failedStarts = 0;
  int rounds = 0, roundsKilled = 0, resumed = 0, paidAtOnce = 0;
  int purchases = 0, redelivered = 0, bonuses = 0, rewards = 0;
  int lost = 0, made = 0, wrongCards = 0, doubleGrants = 0;
};

// The operation in flight, with the totals a kill may leave.
struct Operation {
  enum Kind { Round, Purchase, Bonus, Reward } kind;
  int64_t before = 0;
  std::set<int64_t> allowed;  // every total a kill may leave, `before` and the end included
  int64_t after = 0;          // the total once the operation is over
  const Scenario* scenario = nullptr;
  int64_t stake = 0;
  bool dealt = false;
  int playCount = 0;  // rounds played before this one
  bool killed = false;
  nlohmann::json lastTable;  // the round's table as last seen
};

class KillSession {
 public:
  explicit KillSession(unsigned seed)
      : rng_(seed), table_({}, {"--sandbox", "interstitial=nofill", "--sandbox", "video=nofill"}) {}

  void Run(int targetKills) {
    total_ = Total();
    while (counts_.kills < targetKills && !::testing::Test::HasFatalFailure()) {
      try {
        if (!live_) Launch();
        if (!op_) Begin();
        Continue();
        Finish();
      } catch (const Died&) {
        Death();
      }
    }
    // Whatever is on the table at the end is played out without kills.
    try {
      Launch(false);
      if (op_) {
        Continue();
        Finish();
      }
    } catch (const Died&) {
      ADD_FAILURE() << "the game died without a kill";
    }
  }

  const Counts& counts() const { return counts_; }

 private:
  template <typename T>
  T Pick(T lo, T hi) {
    return std::uniform_int_distribution<T>(lo, hi)(rng_);
  }

  // A command to the game; throws Died when the game is gone (or is killed now, while it runs).
  nlohmann::json Do(const std::string& command) {
    if (killAfter_ > 0 && --killAfter_ == 0) {
      table_.game().SendOnly(command);
      usleep(Pick(0, 20000));
      table_.game().Kill();
      ++counts_.byTime;
      throw Died{};
    }
    static const bool trace = std::getenv("CARDORIN_KILL_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "> %s\n", command.c_str());
    std::optional<nlohmann::json> answer = table_.game().TrySend(command);
    if (trace && answer && command.rfind("tap", 0) == 0)
      std::fprintf(stderr, "< %s\n", answer->dump().c_str());
    if (!answer) throw Died{};
    return *answer;
  }

  void Launch(bool withKills = true) {
    std::vector<std::string> env;
    // Half the runs die at a flush of a file, half at a moment of a command.
    killAfter_ = -1;
    if (withKills && Pick(0, 1) == 0)
      env = KillAt("CARDORIN_KILL_AT_SYNC=" + std::to_string(Pick(1, 150)));
    else if (withKills)
      killAfter_ = Pick(1, 60);
    table_.Launch(env);
    live_ = true;
    ++counts_.starts;
    AfterStart();
  }

  void Death() {
    live_ = false;
    killAfter_ = -1;
    table_.game().Kill();
    const int status = table_.game().status();
    if (status != 128 + SIGKILL) {
      ++counts_.failedStarts;
      ADD_FAILURE() << "the game ended with status " << status;
    }
    ++counts_.kills;
    if (op_) op_->killed = true;
  }

  // Balance, plus the chips on the bet spot between rounds, plus what the round has staked.
  int64_t Total() {
    const nlohmann::json s = Do("state");
    const nlohmann::json staked = Do("pref RoundStake")["value"];
    int64_t total = s["cash"].get<int64_t>();
    if (s["stage"] == "READY") total += s["bet"].get<int64_t>();
    if (staked.is_string()) total += std::stoll(staked.get<std::string>());
    return total;
  }

  int PlayCount() {
    const nlohmann::json v = Do("pref PlayCount")["value"];
    return v.is_string() ? std::stoi(v.get<std::string>()) : 0;
  }

  bool LogHas(const std::string& needle) {
    const nlohmann::json log = Do("log");
    for (const nlohmann::json& line : log["lines"])
      if (line.get<std::string>().find(needle) != std::string::npos) return true;
    return false;
  }

  std::string Title(const std::string& kind) {
    const nlohmann::json n = Do("node BasePanel/" + kind + "[-1]/Popup/Title");
    return n.contains("text") && n["text"].is_object() ? n["text"]["text"].get<std::string>() : "";
  }

  // Closes what the session does not answer itself: purchase alerts, the rating prompt.
  void DismissDialogs() {
    for (int i = 0; i < 4; ++i) {
      const std::string alert = Title("Alert");
      if (!alert.empty() && alert != "COIN REWARDED") {
        Do("tap BasePanel/Alert[-1]/Popup/OK");
        continue;
      }
      const std::string confirm = Title("Confirm");
      if (!confirm.empty() && confirm != "INSURANCE") {
        Do("tap BasePanel/Confirm[-1]/Popup/CANCEL");
        continue;
      }
      return;
    }
  }

  // What a start after a kill must show.
  void AfterStart() {
    const nlohmann::json s = Do("state");
    if (!s.contains("cash")) {
      ++counts_.failedStarts;
      ADD_FAILURE() << "a start answers no state: " << s.dump();
    }
    const std::string granted = Do("pref GrantedPurchases")["value"].is_string()
                                    ? Do("pref GrantedPurchases")["value"].get<std::string>()
                                    : "";
    std::set<std::string> seen;
    for (size_t start = 0; start < granted.size();) {
      const size_t bar = std::min(granted.find('|', start), granted.size());
      if (!seen.insert(granted.substr(start, bar - start)).second) ++counts_.doubleGrants;
      start = bar + 1;
    }
    if (!op_ || !op_->killed) return;
    if (op_->kind == Operation::Purchase) Do("wait 2");  // a purchase the store delivers again
    const int64_t total = Total();
    if (!op_->allowed.count(total)) {
      (total < op_->before ? counts_.lost : counts_.made) += 1;
      ADD_FAILURE() << "after a kill the total is " << total << ", before " << op_->before
                    << ", after " << op_->after;
    }
    if (op_->kind == Operation::Purchase && LogHas("was granted before")) ++counts_.redelivered;
    if (op_->kind == Operation::Round) CheckResumedTable(Do("state"));
  }

  // The round on the table again: the cards seen before the kill are all there.
  void CheckResumedTable(const nlohmann::json& s) {
    if (s["hands"].empty() || op_->lastTable.is_null() || op_->lastTable["hands"].empty()) return;
    if (LogHas("Round: resumed the round in flight")) ++counts_.resumed;
    const auto& before = op_->lastTable;
    bool same = before["dealer"].size() <= s["dealer"].size();
    for (size_t i = 0; same && i < before["dealer"].size(); ++i)
      same = before["dealer"][i] == s["dealer"][i];
    std::multiset<int> seenRanks, nowRanks;
    for (const auto& h : before["hands"])
      for (const auto& r : h["ranks"]) seenRanks.insert(r.get<int>());
    for (const auto& h : s["hands"])
      for (const auto& r : h["ranks"]) nowRanks.insert(r.get<int>());
    same =
        same && std::includes(nowRanks.begin(), nowRanks.end(), seenRanks.begin(), seenRanks.end());
    if (!same) {
      ++counts_.wrongCards;
      ADD_FAILURE() << "resumed with other cards: " << s.dump() << " after " << before.dump();
    }
    if (s["stage"] != "READY" && !s["hands"].empty() && s["hands"][0]["result"] != "NONE" &&
        Do("pref RoundStake")["value"] == "0")
      ++counts_.paidAtOnce;
  }

  void Begin() {
    DismissDialogs();
    // Everything asked of the game comes first: a kill in between leaves no half-made operation.
    total_ = Total();
    const int played = PlayCount();
    op_ = Operation{};
    op_->before = total_;
    const int kind = Pick(0, 9);
    if (kind < 6) {
      op_->kind = Operation::Round;
      op_->playCount = played;
      op_->scenario = &Scenarios()[Pick<size_t>(0, Scenarios().size() - 1)];
      op_->stake = int64_t{100} * std::vector<int>{5, 10, 25}[Pick(0, 2)];
      const int64_t half = op_->stake / 2;
      op_->after = total_ + half * op_->scenario->netHalves;
      op_->allowed = {total_, op_->after, total_ + half * op_->scenario->interimHalves};
      ++counts_.rounds;
    } else if (kind < 8) {
      op_->kind = Operation::Purchase;
      pack_ = Pick(0, 5);
      op_->after = total_ + kPackCoins[pack_];
      ++counts_.purchases;
    } else if (kind < 9) {
      op_->kind = Operation::Bonus;
      op_->after = total_ + 5000;
      ++counts_.bonuses;
    } else {
      op_->kind = Operation::Reward;
      op_->after = total_ + 2500;
      ++counts_.rewards;
    }
    op_->allowed.insert({op_->before, op_->after});
  }

  void Continue() {
    switch (op_->kind) {
      case Operation::Round:
        return PlayRound();
      case Operation::Purchase:
        return Buy();
      case Operation::Bonus:
        return CollectBonus();
      case Operation::Reward:
        return WatchVideo();
    }
  }

  void Finish() {
    const int64_t total = Total();
    const bool exact = total == op_->after;
    // A purchase, bonus or video cut short may have been left undone: it is over either way.
    const bool undone = op_->kind != Operation::Round && op_->killed && total == op_->before;
    if (!exact && !undone) {
      (total < op_->after ? counts_.lost : counts_.made) += 1;
      ADD_FAILURE() << "the operation " << op_->kind << " ended at " << total << ", expected "
                    << op_->after
                    << (op_->scenario ? std::string(" (") + op_->scenario->name + ")" : "");
    }
    if (op_->kind == Operation::Round && op_->killed) ++counts_.roundsKilled;
    total_ = total;
    op_.reset();
  }

  // ---- A round, played from whatever state the table is in ----

  void PlayRound() {
    for (int step = 0; step < 600; ++step) {
      const nlohmann::json s = Do("state");
      if (!s["hands"].empty()) {
        op_->dealt = true;
        op_->lastTable = s;
      }
      if (s["stage"] == "READY" && s["hands"].empty()) {
        // Played out, perhaps wholly inside starts that kills cut short before they answered.
        if (op_->dealt || PlayCount() > op_->playCount) return;
        DealRound();
        continue;
      }
      if (Title("Confirm") == "INSURANCE") {
        Do(std::string("tap BasePanel/Confirm[-1]/Popup/") +
           (op_->scenario->insurance ? "OK" : "CANCEL"));
        continue;
      }
      DismissDialogs();
      const std::string stage = s["stage"];
      const int current = s["current_hand"];
      const bool playing = !s["isDealing"] && (stage == "PLAYER_DEAL" || stage == "AFTER_DEAL") &&
                           current < static_cast<int>(s["hands"].size()) &&
                           s["hands"][current]["result"] == "NONE" &&
                           Do("pref RoundStake")["value"] != "0";
      if (playing && ButtonUp("Stand")) {
        const auto key = std::make_tuple(static_cast<int>(s["hands"].size()), current,
                                         static_cast<int>(s["hands"][current]["ranks"].size()));
        const auto it = op_->scenario->plan.find(key);
        const std::string action = it != op_->scenario->plan.end() ? it->second : "Stand";
        Do("tap BasePanel/ButtonBoard/" + action + " Button");
        continue;
      }
      Do("wait 0.25");
    }
    ADD_FAILURE() << "the round " << op_->scenario->name << " did not end: " << Do("state").dump();
  }

  bool ButtonUp(const char* name) {
    const nlohmann::json n = Do(std::string("node BasePanel/ButtonBoard/") + name + " Button");
    return n.contains("position") && n["position"][0].get<double>() > 0 &&
           n["position"][0].get<double>() < 400;
  }

  void DealRound() {
    if (Do("state")["bet"] != 0) Do("tap " + std::string(kBetSpot));
    Do("wait 0.6");  // the tray back in its place
    const int chip = op_->stake == 500 ? kChip5 : op_->stake == 1000 ? kChip10 : kChip25;
    Do("tap BasePanel/ChipBoard/ChipBoard Panel/Chip#" + std::to_string(chip));
    std::string rig = "shoe";
    for (int code : op_->scenario->shoe) rig += " " + std::to_string(code);
    Do(rig);
    Do("tap " + std::string(kDealButton));
  }

  // ---- The shop's operations ----

  void OpenShop() {
    Do("tap BasePanel/Cash");
    Do("wait 1.5");  // the store's start and a video's load
  }

  void CloseShop() {
    DismissDialogs();
    for (int i = 0; i < 3 && Do("node BasePanel/Shop").contains("name"); ++i)
      Do("tap BasePanel/Shop[-1]/Popup/Close");
  }

  void Buy() {
    if (op_->killed) {
      CloseShop();
      return;  // bought before the kill or never; the store's delivery is already in
    }
    OpenShop();
    Do("tap BasePanel/Shop/Popup/Item" + std::to_string(pack_) + "/Buy");
    Do("wait 1.3");  // approved, credited, consumed by the store
    CloseShop();
  }

  void CollectBonus() {
    if (op_->killed) {
      CloseShop();
      return;
    }
    OpenShop();
    const std::string due = Do("state")["bonus_time"];
    const std::string now = Do("clock +0")["time"];
    Do("clock " + std::max(due, now));
    Do("clock +1");
    Do("frames 1");
    Do("tap BasePanel/Shop/Popup/Bonus");
    CloseShop();
  }

  void WatchVideo() {
    if (op_->killed) {
      CloseShop();
      return;
    }
    OpenShop();
    Do("tap BasePanel/Shop/Popup/Video");
    Do("wait 6");
    if (Title("Alert") == "COIN REWARDED") Do("tap BasePanel/Alert[-1]/Popup/OK");
    CloseShop();
    if (Total() == op_->before) op_->after = op_->before;  // no video to show
  }

  std::mt19937 rng_;
  TableSession table_;
  bool live_ = false;  // the first process is replaced by one with a kill planned
  int killAfter_ = -1;
  int64_t total_ = 0;
  int pack_ = 0;
  std::optional<Operation> op_;
  Counts counts_;
};

int KillsWanted() {
  const char* v = std::getenv("CARDORIN_KILLS");
  return v ? std::max(1, std::atoi(v)) : 25;
}

TEST(KillTest, NoCoinIsLostOrMadeByKillsAtRandomMoments) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  KillSession session(seed);
  session.Run(KillsWanted());
  const Counts& c = session.counts();
  std::printf(
      "kill test (seed %u): %d kills (%d at a flush, %d mid-command), %d starts, %d failed "
      "starts; %d rounds (%d killed, %d resumed, %d paid at once), %d purchases (%d delivered "
      "again), %d bonuses, %d videos; %d lost, %d made, %d wrong cards, %d credited twice\n",
      seed, c.kills, c.kills - c.byTime, c.byTime, c.starts, c.failedStarts, c.rounds,
      c.roundsKilled, c.resumed, c.paidAtOnce, c.purchases, c.redelivered, c.bonuses, c.rewards,
      c.lost, c.made, c.wrongCards, c.doubleGrants);
  EXPECT_EQ(c.failedStarts, 0);
  EXPECT_EQ(c.lost, 0);
  EXPECT_EQ(c.made, 0);
  EXPECT_EQ(c.wrongCards, 0);
  EXPECT_EQ(c.doubleGrants, 0);
  EXPECT_GE(c.kills, KillsWanted());
}

}  // namespace
}  // namespace cardorin::scenario
