// A run killed with a round on the table: the next start puts the same table back and the
// round goes on from its last decision, or, with every decision made, is paid at once.
#include <gtest/gtest.h>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr int64_t kStart = 100000;

std::string Seat(int k) {
  return "BasePanel/Player[" + std::to_string(k) + "]";
}

bool LogHas(TableSession& table, const std::string& needle) {
  const json log = table.Send("log");
  for (const json& line : log["lines"])
    if (line.get<std::string>().find(needle) != std::string::npos) return true;
  return false;
}

bool FaceUp(TableSession& table, const std::string& card) {
  return !table.Node(card + "/Rare")["active"].get<bool>();
}

TEST(ResumeTest, ABlackjackKilledAfterTheDealIsPaidAndCountedAtTheNextStart) {
  TableSession table;  // a new player: five coins staked
  table.Rig({105, 107, 101, 113});
  table.Deal();
  table.Send("wait 2.8");  // the blackjack is found, the dealer has turned the hole card
  ASSERT_TRUE(table.game().Kill());

  table.Launch();
  EXPECT_TRUE(LogHas(table, "Round: resumed the round in flight"));
  json s = table.State();
  ASSERT_EQ(s["hands"].size(), 1u);
  EXPECT_EQ(s["hands"][0]["ranks"], json({1, 13}));
  EXPECT_EQ(s["hands"][0]["result"], "BLACKJACK");
  EXPECT_EQ(s["dealer"], json({105, 107}));
  EXPECT_EQ(s["cash"], kStart - 500 + 1250);
  EXPECT_EQ(table.CashFile(), kStart - 500 + 1250);
  EXPECT_TRUE(FaceUp(table, "BasePanel/Dealer/Card[1]"));
  // Paid at once, then shown as a round's results are.
  ASSERT_TRUE(table.WaitFor([&](const json&) { return table.Exists("**/Earn"); }));
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart + 750);
  EXPECT_EQ(table.PrefNumber("PlayCount"), 1);
  EXPECT_EQ(table.PrefNumber("BlackjackCount"), 1);
  EXPECT_EQ(table.PrefNumber("BestWin"), 750);
  EXPECT_EQ(table.PrefNumber("WinTotal"), 750);
  EXPECT_EQ(table.Pref("Round").value_or(""), "");
  table.Send("restart");
  EXPECT_EQ(table.State()["cash"], kStart + 750) << "paid once";
}

TEST(ResumeTest, ASplitRoundKilledWhileItsCardsFlyIsPutBackAtItsLastDecisionAndPlaysOn) {
  TableSession table;
  // Dealer ten up, seven down (a peek, no natural); a pair of eights split into 8,3 and 8,9.
  table.Rig({110, 107, 108, 208, 103, 209});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kSplit);
  table.Send("wait 0.3");
  ASSERT_TRUE(table.game().Kill());

  table.Launch();
  json s = table.State();
  ASSERT_EQ(s["hands"].size(), 2u);
  EXPECT_EQ(s["stage"], "PLAYER_DEAL");
  EXPECT_EQ(s["current_hand"], 0);
  EXPECT_FALSE(s["isDealing"]);
  EXPECT_EQ(s["hands"][0]["ranks"], json({8, 3}));
  EXPECT_EQ(s["hands"][1]["ranks"], json({8, 9}));
  EXPECT_EQ(s["hands"][0]["bet"], 500);
  EXPECT_EQ(s["hands"][1]["depth"], 1);
  EXPECT_EQ(s["cash"], kStart - 1000);
  EXPECT_EQ(s["bet"], 500);
  EXPECT_EQ(s["dealer"], json({110, 107}));
  EXPECT_EQ(s["shoe"], 98);
  // The same table: seats in their split places, the first one lit, cards in place and face up,
  // the hole card face down, the stakes on their seats, the buttons of the hand in play.
  EXPECT_EQ(table.Node(Seat(0))["position"][0], -150.0);
  EXPECT_EQ(table.Node(Seat(1))["position"][0], 150.0);
  EXPECT_EQ(table.Node(Seat(0))["image"]["color"], json({1.0, 1.0, 1.0, 1.0}));
  EXPECT_EQ(table.Text(Seat(1) + "/Bet/Bet Label"), "$5.00");
  EXPECT_EQ(table.Text(Seat(0) + "/Score/Score Label"), "11");
  EXPECT_NEAR(table.Node(Seat(1) + "/Card[1]")["position"][0].get<double>(), 15, 0.01);
  EXPECT_TRUE(FaceUp(table, Seat(1) + "/Card[1]"));
  EXPECT_TRUE(FaceUp(table, "BasePanel/Dealer/Card[0]"));
  EXPECT_FALSE(FaceUp(table, "BasePanel/Dealer/Card[1]"));
  EXPECT_TRUE(table.Node(kDouble)["button"]["interactable"]);
  EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]);
  EXPECT_FALSE(table.Node(kBetSpot)["active"]);
  EXPECT_EQ(table.Text(kCashLabel), "$990.00");

  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.State()["current_hand"], 1);
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitFor([](const json& st) { return st["hands"][1]["result"] != "NONE"; }));
  s = table.State();
  EXPECT_EQ(s["hands"][0]["result"], "LOSE");
  EXPECT_EQ(s["hands"][1]["result"], "PUSH");
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart - 500);
  EXPECT_EQ(table.CashFile(), kStart - 500);
}

TEST(ResumeTest, AHandStoodOnBeforeTheKillIsPutBackOverAndTheNextOneLit) {
  TableSession table;
  // Dealer ten up, seven down; a pair of eights split into 8,3 (stood on) and 8,9 (in play).
  table.Rig({110, 107, 108, 208, 103, 209});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kSplit);
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kStand);
  ASSERT_TRUE(table.game().Kill());

  table.Launch();
  ASSERT_EQ(table.State()["current_hand"], 1);
  EXPECT_EQ(table.Text(Seat(0) + "/Score/Score Label"), "11");
  EXPECT_EQ(table.Node(Seat(0) + "/Score")["image"]["color"], json({1.0, 1.0, 1.0, 0.6f}));
  EXPECT_EQ(table.Node(Seat(0))["image"]["color"], json({0.0, 0.0, 0.0, 0.25}));
  EXPECT_EQ(table.Text(Seat(1) + "/Score/Score Label"), "17");
  EXPECT_EQ(table.Node(Seat(1) + "/Score")["image"]["color"], json({0.75, 0.75, 0.75, 0.75}));
  EXPECT_EQ(table.Node(Seat(1))["image"]["color"], json({1.0, 1.0, 1.0, 1.0}));
  for (int k : {0, 1}) EXPECT_EQ(table.Node(Seat(k) + "/Score")["scale"][0], 1.0) << "at once";
}

TEST(ResumeTest, ADealersNaturalKilledInTheDealersTurnShowsTheHandAsItWasDealt) {
  TableSession table;
  table.Rig({110, 101, 201, 206});  // the dealer's natural against an ace and a six
  table.Deal();
  ASSERT_TRUE(table.WaitFor([](const json& s) { return s["hands"][0]["result"] == "LOSE"; }));
  ASSERT_TRUE(table.game().Kill());

  table.Launch();
  EXPECT_EQ(table.Text(Seat(0) + "/Score/Score Label"), "7 | 17");
  EXPECT_EQ(table.Node(Seat(0) + "/Score")["image"]["color"], json({0.75, 0.75, 0.75, 0.75}));
  EXPECT_EQ(table.Text("BasePanel/Dealer/Score/Score Label"), "21");
  EXPECT_EQ(table.Node("BasePanel/Dealer/Score")["scale"][0], 1.0) << "at once";
}

TEST(ResumeTest, ADoubleKilledWhileItsCardFliesIsPutBackWithTheDoubledStakeAndPlayedOut) {
  TableSession table;
  table.Rig({110, 107, 205, 206, 309});  // eleven against the dealer's seventeen, a nine drawn
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kDouble);
  ASSERT_TRUE(table.game().Kill());

  table.Launch();
  EXPECT_EQ(table.State()["hands"][0]["result"], "WIN");
  EXPECT_EQ(table.Text(Seat(0) + "/Bet/Bet Label"), "$10.00");
  EXPECT_EQ(table.Text(Seat(0) + "/Score/Score Label"), "20");
  EXPECT_EQ(table.Node(Seat(0) + "/Score")["image"]["color"], json({0.75, 0.75, 0.75, 0.75}))
      << "a doubled hand ends on its card, not by a stand";
}

TEST(ResumeTest, ARoundRecordThatCannotBeReadGivesItsStakesBack) {
  for (const char* record : {"{not a round", R"({"v": 99, "stage": "PLAYER_DEAL"})", ""}) {
    TableSession table(
        Prefs{{"PlayCount", "3"}, {"Bet", "1500"}, {"Round", record}, {"RoundStake", "1500"}});
    EXPECT_EQ(table.State()["cash"], kStart + 1500) << record;
    EXPECT_EQ(table.State()["stage"], "READY") << record;
    EXPECT_TRUE(table.State()["hands"].empty()) << record;
    EXPECT_TRUE(LogHas(table, "Round: the round in flight cannot be read; its stakes of $15.00"))
        << record;
    EXPECT_EQ(table.PrefNumber("RoundStake"), 0) << record;
    table.Send("restart");
    EXPECT_EQ(table.State()["cash"], kStart + 1500) << "returned once: " << record;
  }
}

}  // namespace
}  // namespace cardorin::scenario
