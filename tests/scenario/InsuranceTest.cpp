// Insurance against a dealer ace: offered before anything else, bought and paid on a natural,
// bought and lost at the peek, refused, and refused for want of coins.
#include <gtest/gtest.h>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr int64_t kStart = 100000;

// Stakes 15 coins and deals an ace up; returns once the insurance question is open.
void DealAnAceUp(TableSession& table, std::vector<int> shoe) {
  table.Stake({kChip10, kChip5});
  table.Rig(shoe);
  table.Deal();
  ASSERT_TRUE(table.WaitForDialog());
  EXPECT_EQ(table.DialogTitle(), "INSURANCE");
  EXPECT_EQ(table.DialogBody(), "You can buy insurance with $7.50.");
  EXPECT_EQ(table.Text(table.DialogPath() + "/OK/OK"), "BUY");
  EXPECT_EQ(table.Text(table.DialogPath() + "/CANCEL/NO"), "NO");
  const json s = table.State();
  EXPECT_EQ(s["stage"], "INSURANCE");
  EXPECT_FALSE(s["isDealing"]);
}

TEST(InsuranceTest, BoughtAgainstANaturalItPaysTwiceItsStakeAndCountsAsWon) {
  TableSession table;
  DealAnAceUp(table, {101, 113, 210, 208});
  table.Answer(true);
  json s = table.State();
  EXPECT_EQ(s["insurance"], 750);
  EXPECT_EQ(s["cash"], kStart - 1500 - 750);
  EXPECT_EQ(table.CashFile(), kStart - 1500 - 750);
  EXPECT_EQ(table.Text("BasePanel/Insurance"), "Insurance\n$7.50");
  EXPECT_EQ(s["hands"][0]["result"], "LOSE");  // the natural is known at once

  // The hole card turns at once and the total shows after 1 s; the payout follows.
  table.Send("wait 1.1");
  EXPECT_EQ(table.Text("BasePanel/Dealer/Score/Score Label"), "21");
  EXPECT_EQ(table.State()["cash"], kStart - 1500 - 750);
  ASSERT_TRUE(table.WaitFor([](const json& st) { return st["cash"] == kStart - 750; }, 3));
  EXPECT_EQ(table.CashFile(), kStart - 750);
  EXPECT_EQ(table.Text("BasePanel/Cash/Earn"), "+$7.50");
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_FALSE(table.Exists("BasePanel/Insurance"));
  EXPECT_EQ(table.State()["cash"], kStart - 750);
  EXPECT_EQ(table.PrefNumber("WinTotal"), 750);
  EXPECT_FALSE(table.Pref("BestWin"));
}

TEST(InsuranceTest, BoughtWithoutANaturalItIsLostAtThePeekAndStillPaidFor) {
  TableSession table;
  DealAnAceUp(table, {101, 109, 210, 210});
  table.Answer(true);
  EXPECT_EQ(table.State()["cash"], kStart - 1500 - 750);
  // The peek: the stake is gone at once, the lose picture shows over the insurance label.
  EXPECT_EQ(table.State()["insurance"], 0);
  EXPECT_TRUE(table.State()["isDealing"]);
  table.Send("wait 1.2");
  EXPECT_EQ(table.Node("BasePanel/Insurance/Result")["image"]["sprite"], "Images/common/t_lose");
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_FALSE(table.Exists("BasePanel/Insurance"));
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart - 750);  // 20 against 20 pushes
  EXPECT_EQ(table.CashFile(), kStart - 750);
  EXPECT_FALSE(table.Pref("WinTotal"));
}

TEST(InsuranceTest, RefusedTheRoundGoesOnWithThePeek) {
  TableSession table;
  DealAnAceUp(table, {101, 106, 210, 209});
  table.Answer(false);
  json s = table.State();
  EXPECT_EQ(s["insurance"], 0);
  EXPECT_EQ(s["cash"], kStart - 1500);
  EXPECT_TRUE(s["isDealing"]);  // peeking
  EXPECT_FALSE(table.Exists("BasePanel/Insurance"));
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], kStart + 1500);  // 19 beats the dealer's soft 17
}

TEST(InsuranceTest, WithoutTheCoinsForItTheRoundGoesOnAsIfRefused) {
  TableSession table;
  table.Stake({kChip1000});  // every coin on the table
  EXPECT_EQ(table.State()["cash"], 0);
  table.Rig({101, 109, 210, 209});
  table.Deal();
  ASSERT_TRUE(table.WaitForDialog());
  EXPECT_EQ(table.DialogBody(), "You can buy insurance with $500.00.");
  table.Answer(true);
  EXPECT_EQ(table.DialogCount("Confirm"), 1);
  EXPECT_EQ(table.DialogTitle(), "NOT ENOUGH CHIPS");
  EXPECT_EQ(table.DialogBody(), "You need more chips to buy the insurance. Purchase chips?");
  EXPECT_EQ(table.Text(table.DialogPath() + "/OK/OK"), "BUY NOW");
  EXPECT_EQ(table.Text(table.DialogPath() + "/CANCEL/NO"), "NOT NOW");
  EXPECT_EQ(table.State()["stage"], "INSURANCE");
  table.Answer(false);
  EXPECT_EQ(table.DialogCount("Confirm"), 0);
  const json s = table.State();
  EXPECT_EQ(s["insurance"], 0);
  EXPECT_EQ(s["cash"], 0);
  EXPECT_TRUE(s["isDealing"]);  // the peek, as after "NO"
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["cash"], 0);  // 19 against 20
  EXPECT_EQ(table.CashFile(), 0);
}

}  // namespace
}  // namespace cardorin::scenario
