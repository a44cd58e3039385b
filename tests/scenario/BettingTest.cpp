// Staking chips before a round: the chips on the bet spot, taking the stake back, the remembered
// stake ("REBET"), and every question asked when the coins run short.
#include <gtest/gtest.h>

#include <map>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

// Amounts are in hundredths: 100000 reads $1,000.00 on the cash label, and the chip marked 25
// stakes 2500.
constexpr int64_t kStart = 100000;
const Prefs kReturning = {{"PlayCount", "1"}};  // no first stake of a new player

// How many chip pictures of each kind lie on the bet spot.
std::map<std::string, int> BetChips(TableSession& table) {
  // Keyed by sprite path, so the order in which the chips lie does not matter. The spot's
  // background picture is a child as well and has to be left out of the count.
  std::map<std::string, int> chips;
  // The reply needs a name: a loop straight over a member of the temporary could outlive the
  // object it walks through.
  const json spot = table.Send("tree " + std::string(kBetSpot));
  for (const auto& child : spot["children"])
    if (child["name"] != "Bet BG") ++chips[child["image"]["sprite"].get<std::string>()];
  return chips;
}

TEST(BettingTest, ChipsPileUpAsTheStakesBreakdownAndTheLabelsFollow) {
  TableSession table(kReturning);
  // 25 + 10 + 1 + 1 is 37 coins, hence the 3700 staked and the 96300 left.
  for (int chip : {kChip25, kChip10, kChip1, kChip1}) table.TapChip(chip);
  EXPECT_EQ(table.State()["bet"], 3700);
  EXPECT_EQ(table.State()["cash"], kStart - 3700);
  EXPECT_EQ(table.Text(kBetLabel), "$37");
  EXPECT_EQ(table.Text(kCashLabel), "$963.00");
  EXPECT_EQ(BetChips(table),
            (std::map<std::string, int>{
                {"Images/chips/25", 1}, {"Images/chips/10", 1}, {"Images/chips/1", 2}}));
  // Three more ones make 40 coins, or 25 + 10 + 5. The five ones now lie as a single 5, which
  // shows that the pile is worked out from the total and is not a record of the taps.
  for (int i = 0; i < 3; ++i) table.TapChip(kChip1);
  EXPECT_EQ(table.State()["bet"], 4000);
  EXPECT_EQ(BetChips(table),
            (std::map<std::string, int>{
                {"Images/chips/25", 1}, {"Images/chips/10", 1}, {"Images/chips/5", 1}}));
  EXPECT_EQ(table.Node(kDealButton)["image"]["sprite"], "Images/common/bt_circle_red");
  EXPECT_EQ(table.Node(kDealLabel)["text"]["color"], json({1.0, 1.0, 1.0, 1.0}));
  EXPECT_EQ(table.CashFile(), kStart);  // staking alone saves nothing

  // Taken before the tap, so that only the sounds from here on are searched for the coin.
  const double t = table.Now();
  table.Tap(kBetSpot);  // the whole stake comes back
  EXPECT_EQ(table.State()["bet"], 0);
  EXPECT_EQ(table.State()["cash"], kStart);
  EXPECT_EQ(table.Text(kBetLabel), "$0");
  EXPECT_EQ(table.Text(kCashLabel), "$1,000.00");
  EXPECT_TRUE(BetChips(table).empty());
  EXPECT_EQ(table.Text(kDealLabel), "DEAL");
  bool coin = false;
  for (const auto& [time, clip] : table.SoundsSince(t)) coin = coin || clip == "Sounds/coin";
  EXPECT_TRUE(coin);
}

TEST(BettingTest, DealingWithNothingStakedOnlyTellsHowToBet) {
  TableSession table(kReturning);
  table.Tap(kDealButton);
  ASSERT_EQ(table.DialogCount("Alert"), 1);
  EXPECT_EQ(table.DialogTitle("Alert"), "NO CHIP TO DEAL");
  EXPECT_EQ(table.DialogBody("Alert"), "Please bet your chips to start game.\nTap a chip to bet.");
  EXPECT_EQ(table.Text(table.DialogPath("Alert") + "/OK/OK"), "OK");
  EXPECT_FALSE(table.Exists(table.DialogPath("Alert") + "/Icon"));
  table.CloseAlert();
  EXPECT_EQ(table.State()["stage"], "READY");
  // No stake has been remembered, so the key is absent altogether, unlike the "0" that BET LESS
  // writes.
  EXPECT_FALSE(table.Pref("Bet"));
}

TEST(BettingTest, TheLastStakeIsOfferedAgainAndRepeatedByTheDealButton) {
  TableSession table(kReturning);
  table.Stake({kChip10, kChip5});
  // The shoe runs dealer's up card, hole card, then the player's two, with the rank in the last
  // two digits. Here the dealer has 10 + 9 = 19 and the player 10 + 7 = 17, so standing loses the
  // stake.
  table.Rig({110, 109, 210, 207});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.PrefNumber("Bet"), 1500);
  EXPECT_EQ(table.Text(kDealLabel), "REBET");
  EXPECT_EQ(table.Node(kDealButton)["image"]["sprite"], "Images/common/bt_circle_blue");

  table.Tap(kDealButton);  // stakes the remembered 15 coins, does not deal
  json s = table.State();
  EXPECT_EQ(s["stage"], "READY");
  EXPECT_EQ(s["bet"], 1500);
  // The first 1500 was lost in the round and the second now lies on the spot, which leaves 97000.
  EXPECT_EQ(s["cash"], kStart - 1500 - 1500);
  EXPECT_EQ(table.Text(kDealLabel), "DEAL");
  EXPECT_EQ(table.Node(kDealButton)["image"]["sprite"], "Images/common/bt_circle_red");
  EXPECT_EQ(BetChips(table),
            (std::map<std::string, int>{{"Images/chips/10", 1}, {"Images/chips/5", 1}}));
  table.Tap(kDealButton);
  EXPECT_EQ(table.State()["stage"], "INITIAL_DEAL");

  // The unchanged stake and the missing alert rule out both a second REBET and the advice given
  // when nothing is staked.
  table.Tap(kDealButton);  // during a round the deal button does nothing
  EXPECT_EQ(table.State()["bet"], 1500);
  EXPECT_EQ(table.DialogCount("Alert"), 0);
}

TEST(BettingTest, ARememberedStakeTooBigIsRefusedAndBetLessForgetsIt) {
  // The remembered 100000 is more than the 80000 in hand, so the offer to repeat it cannot be met.
  TableSession table(Prefs{{"PlayCount", "3"}, {"Bet", "100000"}, {"Cash", "80000"}});
  EXPECT_EQ(table.Text(kDealLabel), "REBET");
  table.Tap(kDealButton);
  ASSERT_EQ(table.DialogCount("Confirm"), 1);
  EXPECT_EQ(table.DialogTitle(), "NOT ENOUGH COINS");
  EXPECT_EQ(table.DialogBody(),
            "You don't have enough coins to repeat $1,000 deal. Bet less or get more coins.");
  EXPECT_EQ(table.Text(table.DialogPath() + "/OK/OK"), "GET COINS");
  EXPECT_EQ(table.Text(table.DialogPath() + "/CANCEL/NO"), "BET LESS");
  // The false answer is the CANCEL side, labelled BET LESS here. It overwrites the remembered
  // stake with zero and costs nothing, so the deal button has neither a stake to repeat nor one to
  // deal.
  table.Answer(false);
  EXPECT_EQ(table.Pref("Bet"), "0");
  EXPECT_EQ(table.State()["cash"], 80000);
  EXPECT_EQ(table.Text(kDealLabel), "DEAL");
  // Only the alpha drops, from 1.0 to 0.75: the label is dimmed along with the disabled button,
  // and a staked chip restores both.
  EXPECT_EQ(table.Node(kDealLabel)["text"]["color"], json({1.0, 1.0, 1.0, 0.75}));
  EXPECT_FALSE(table.Node(kDealButton)["button"]["interactable"]);
  EXPECT_EQ(table.Node(kDealButton)["image"]["sprite"], "Images/common/bt_circle_red");

  table.TapChip(kChip5);  // a chip makes the deal button work again
  EXPECT_TRUE(table.Node(kDealButton)["button"]["interactable"]);
  EXPECT_EQ(table.Node(kDealLabel)["text"]["color"], json({1.0, 1.0, 1.0, 1.0}));
  table.Tap(kDealButton);
  EXPECT_EQ(table.State()["stage"], "INITIAL_DEAL");
}

TEST(BettingTest, OutOfCoinsAChipAsksForMoreAndAChipTooBigOnlyClicks) {
  {
    // 99 is one short of the 100 that the chip marked 1 costs, so the tap asks about getting
    // coins.
    TableSession table(Prefs{{"PlayCount", "1"}, {"Cash", "99"}});
    table.TapChip(kChip1);
    ASSERT_EQ(table.DialogCount("Confirm"), 1);
    EXPECT_EQ(table.DialogTitle(), "NOT ENOUGH COINS");
    EXPECT_EQ(table.DialogBody(), "You don't have enough coins to bet.");
    EXPECT_EQ(table.Text(table.DialogPath() + "/OK/OK"), "GET COINS");
    EXPECT_EQ(table.Text(table.DialogPath() + "/CANCEL/NO"), "NOT NOW");
    table.Answer(false);
    EXPECT_EQ(table.State()["bet"], 0);
    EXPECT_EQ(table.State()["cash"], 99);
  }
  {
    // 300 is too little for the 500 of this chip but enough for a chip of 100, so the tap is
    // turned down without a question.
    TableSession table(Prefs{{"PlayCount", "1"}, {"Cash", "300"}});
    const double t = table.Now();
    table.TapChip(kChip5);
    EXPECT_EQ(table.DialogCount("Confirm"), 0);
    EXPECT_EQ(table.State()["bet"], 0);
    int clicks = 0;
    // The comparison adds 1 for each click and 0 for other sounds. Testing for exactly one also
    // catches a click played twice.
    for (const auto& [time, clip] : table.SoundsSince(t)) clicks += clip == "Sounds/click";
    EXPECT_EQ(clicks, 1);
    // The refused chip has not blocked the table: a smaller one is still taken, leaving 300 - 100
    // = 200.
    table.TapChip(kChip1);
    EXPECT_EQ(table.State()["bet"], 100);
    EXPECT_EQ(table.State()["cash"], 200);
  }
}

TEST(BettingTest, AStakeLeftOnTheSpotIsBackInTheBalanceAfterARestart) {
  TableSession table(kReturning);
  // The stake leaves the balance in the state but not the one in the cash file, since staking
  // saves nothing. The restarted game therefore shows the full 100000 with an empty spot, and the
  // 10000 is neither lost nor paid back twice.
  table.Stake({kChip100});
  EXPECT_EQ(table.State()["cash"], kStart - 10000);
  EXPECT_EQ(table.Send("restart")["ok"], true);
  EXPECT_EQ(table.State()["cash"], kStart);
  EXPECT_EQ(table.State()["bet"], 0);
}

}  // namespace
}  // namespace cardorin::scenario
