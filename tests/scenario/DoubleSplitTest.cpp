// Doubling for one card, splitting from the middle seat to four hands with the seats' places,
// split aces, and both refused for want of coins.
#include <gtest/gtest.h>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr int64_t kStart = 100000;

// Seats are the base panel's "Player" nodes in the order they were made.
std::string Seat(int k) {
  return "BasePanel/Player[" + std::to_string(k) + "]";
}

json Position(TableSession& table, const std::string& path) {
  const json p = table.Node(path)["position"];
  return json({p[0], p[1]});
}

TEST(DoubleSplitTest, DoubleOnElevenDoublesTheStakeDealsOneCardAndEndsTheHand) {
  TableSession table;
  table.Stake({kChip10});
  table.Rig({110, 107, 205, 206, 309});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.State()["cash"], kStart - 1000);
  table.Tap(kDouble);
  json s = table.State();
  EXPECT_EQ(s["cash"], kStart - 2000);
  EXPECT_EQ(table.CashFile(), kStart - 2000);
  EXPECT_EQ(s["hands"][0]["bet"], 2000);
  EXPECT_TRUE(s["hands"][0]["doubled"]);
  EXPECT_EQ(s["hands"][0]["ranks"], json({5, 6, 9}));
  EXPECT_EQ(table.Text(Seat(0) + "/Bet/Bet Label"), "$20.00");
  // One card and the hand is over: the dealer plays on at once.
  ASSERT_TRUE(table.WaitFor([](const json& st) { return st["hands"][0]["result"] != "NONE"; }));
  EXPECT_EQ(table.State()["hands"][0]["ranks"].size(), 3u);
  EXPECT_EQ(table.State()["hands"][0]["result"], "WIN");
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart + 2000);  // 4000 back for 2000 staked
  EXPECT_EQ(table.CashFile(), kStart + 2000);
  EXPECT_EQ(table.PrefNumber("BestWin"), 2000);
}

TEST(DoubleSplitTest, APairSplitFromTheMiddleSeatGrowsToFourHandsInTheirPlaces) {
  TableSession table;
  // Dealer 2 and 7, then 6 and 10: bust. Eights split three times; the 1st and 2nd hands
  // get an eight again, so the left hand and then the lower left one split once more.
  table.Rig({102, 107, 208, 308, 408, 110, 109, 108, 103, 210, 106, 310});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_TRUE(table.Node(kSplit)["button"]["interactable"]);
  table.Tap(kSplit);
  EXPECT_EQ(table.State()["cash"], kStart - 1000);
  EXPECT_EQ(table.CashFile(), kStart - 1000);
  EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]);
  EXPECT_EQ(Position(table, Seat(0)), json({-150.0, 0.0}));
  EXPECT_EQ(Position(table, Seat(1)), json({150.0, 0.0}));
  EXPECT_EQ(table.Node(Seat(0))["image"]["color"], json({1.0, 1.0, 1.0, 1.0}));  // played first
  ASSERT_TRUE(table.WaitForPlayer());
  json s = table.State();
  ASSERT_EQ(s["hands"].size(), 2u);
  EXPECT_EQ(s["hands"][0]["ranks"], json({8, 8}));
  EXPECT_EQ(s["hands"][1]["ranks"], json({8, 10}));
  EXPECT_EQ(s["hands"][0]["bet"], 500);
  EXPECT_EQ(s["hands"][1]["bet"], 500);
  EXPECT_EQ(s["hands"][0]["depth"], 1);
  // The moved card and the new one lie centred in the new seat.
  EXPECT_NEAR(table.Node(Seat(1) + "/Card[0]")["position"][0].get<double>(), -15, 0.01);
  EXPECT_NEAR(table.Node(Seat(1) + "/Card[1]")["position"][0].get<double>(), 15, 0.01);

  table.Tap(kSplit);  // the left hand again
  EXPECT_EQ(Position(table, Seat(0)), json({-150.0, 140.0}));
  EXPECT_EQ(Position(table, Seat(2)), json({-150.0, -140.0}));
  EXPECT_EQ(Position(table, Seat(1)), json({150.0, 0.0}));
  EXPECT_EQ(Position(table, Seat(0) + "/Score"), json({0.0, 110.0}));
  EXPECT_EQ(Position(table, Seat(0) + "/Bet"), json({0.0, -110.0}));
  EXPECT_EQ(Position(table, Seat(0) + "/Bet/Chips"), json({90.0, 0.0}));
  ASSERT_TRUE(table.WaitForPlayer());
  s = table.State();
  EXPECT_EQ(s["hands"][0]["ranks"], json({8, 9}));
  EXPECT_EQ(s["hands"][0]["depth"], 2);
  EXPECT_EQ(s["hands"][1]["ranks"], json({8, 8}));
  EXPECT_EQ(s["hands"][1]["depth"], 1);
  EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]);  // 8 and 9
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.State()["current_hand"], 1);
  EXPECT_TRUE(table.Node(kSplit)["button"]["interactable"]);  // depth 1, three hands

  table.Tap(kSplit);  // the lower left hand: the new one goes right, the right one goes up
  EXPECT_EQ(Position(table, Seat(2)), json({-150.0, -140.0}));
  EXPECT_EQ(Position(table, Seat(3)), json({150.0, -140.0}));
  EXPECT_EQ(Position(table, Seat(1)), json({150.0, 140.0}));
  EXPECT_EQ(Position(table, Seat(3) + "/Bet/Chips"), json({-90.0, 0.0}));
  EXPECT_EQ(table.State()["cash"], kStart - 2000);
  for (int hand = 1; hand <= 3; ++hand) {
    ASSERT_TRUE(table.WaitForPlayer());
    EXPECT_EQ(table.State()["current_hand"], hand);
    EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]) << "never a fifth hand";
    table.Tap(kStand);
  }
  ASSERT_TRUE(table.WaitFor([](const json& st) { return st["hands"][3]["result"] != "NONE"; }));
  s = table.State();
  EXPECT_EQ(s["dealer"], json({102, 107, 106, 310}));
  std::vector<std::vector<int>> ranks;
  for (const auto& hand : s["hands"]) {
    EXPECT_EQ(hand["result"], "WIN");
    ranks.push_back(hand["ranks"]);
  }
  EXPECT_EQ(ranks, (std::vector<std::vector<int>>{{8, 9}, {8, 3}, {8, 10}, {8, 10}}));
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart + 2000);
  EXPECT_EQ(table.CashFile(), kStart + 2000);
  EXPECT_EQ(table.PrefNumber("BestWin"), 2000);
}

TEST(DoubleSplitTest, SplitIsOfferedOnlyWhileTheHandInPlayIsAPair) {
  TableSession table;
  // Dealer 10 and 7. Eights split: the first hand gets an eight, the second a three; then a
  // five and a six for the hits.
  table.Rig({110, 107, 208, 308, 408, 103, 205, 406});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_TRUE(table.Node(kSplit)["button"]["interactable"]);
  table.Tap(kSplit);
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_TRUE(table.Node(kSplit)["button"]["interactable"]);  // 8 and 8
  table.Tap(kStand);
  json s = table.State();
  ASSERT_EQ(s["current_hand"], 1);
  EXPECT_EQ(s["hands"][1]["ranks"], json({8, 3}));
  EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]);
  EXPECT_TRUE(table.Node(kDouble)["button"]["interactable"]);
  table.Send("tap " + std::string(kSplit));
  table.Send("wait 1.2");
  EXPECT_EQ(table.State()["hands"].size(), 2u);
  EXPECT_EQ(table.CashFile(), kStart - 1000);
  // A hit leaves neither a pair nor a double.
  table.Tap(kHit);
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.State()["hands"][1]["ranks"], json({8, 3, 5}));
  EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]);
  EXPECT_FALSE(table.Node(kDouble)["button"]["interactable"]);
}

TEST(DoubleSplitTest, SplitAcesThatGetAKingMakeTwentyOnePaidEvenMoney) {
  TableSession table;
  table.Rig({110, 107, 101, 201, 113, 105});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kSplit);
  ASSERT_TRUE(table.WaitForPlayer());
  json s = table.State();
  EXPECT_EQ(s["current_hand"], 1);  // the ace and king ended at once
  EXPECT_EQ(s["hands"][0]["scores"], json({21}));
  EXPECT_EQ(s["hands"][0]["result"], "NONE");  // not a blackjack
  EXPECT_EQ(table.Node(Seat(0) + "/Score")["image"]["color"], json({0.0, 1.0, 0.0, 0.6f}));
  EXPECT_EQ(table.Text(Seat(0) + "/Score/Score Label"), "21");
  EXPECT_EQ(table.Text(Seat(1) + "/Score/Score Label"), "6 | 16");
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitFor([](const json& st) { return st["hands"][1]["result"] != "NONE"; }));
  s = table.State();
  EXPECT_EQ(s["hands"][0]["result"], "WIN");
  EXPECT_EQ(s["hands"][1]["result"], "LOSE");
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart);  // 1000 back on 21, nothing on 16
  EXPECT_FALSE(table.Pref("BlackjackCount"));
}

TEST(DoubleSplitTest, WithoutTheCoinsTheHandGoesOnUnchanged) {
  TableSession table;
  table.Stake({kChip500, kChip100});  // 600 of 1000 coins staked
  table.Rig({110, 107, 208, 308});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  struct Refusal {
    const char* button;
    const char* body;
  };
  for (const Refusal& r : {Refusal{kSplit, "You need more coins to split you hand."},
                           Refusal{kDouble, "You need more coins to double you hand."}}) {
    table.Tap(r.button);
    ASSERT_EQ(table.DialogCount("Confirm"), 1) << r.button;
    EXPECT_EQ(table.DialogTitle(), "NOT ENOUGH COINS");
    EXPECT_EQ(table.DialogBody(), r.body);
    EXPECT_EQ(table.Text(table.DialogPath() + "/OK/OK"), "GET COINS");
    EXPECT_EQ(table.Text(table.DialogPath() + "/CANCEL/NO"), "NOT NOW");
    table.Answer(false);
    const json s = table.State();
    EXPECT_EQ(s["cash"], kStart - 60000);
    EXPECT_EQ(s["hands"].size(), 1u);
    EXPECT_EQ(s["hands"][0]["ranks"], json({8, 8}));
    EXPECT_FALSE(s["hands"][0]["doubled"]);
  }
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart - 60000);
}

}  // namespace
}  // namespace cardorin::scenario
