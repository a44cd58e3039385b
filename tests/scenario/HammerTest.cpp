// A player tapping everything while the table animates: during the deal, a split and the
// dealer's turn no tap may change the round, and at the end the money adds up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

std::vector<std::string> EveryButton() {
  std::vector<std::string> all = {kDealButton, kBetSpot, kStand, kHit, kDouble, kSplit};
  for (int i = 0; i < 8; ++i)
    all.push_back("BasePanel/ChipBoard/ChipBoard Panel/Chip#" + std::to_string(i));
  return all;
}

// Taps every button in turn, one a frame, for as long as `busy` holds before each tap.
int Hammer(TableSession& table, const std::function<bool(const json&)>& busy) {
  int taps = 0;
  for (bool more = true; more;) {
    for (const std::string& path : EveryButton()) {
      if (!busy(table.State())) {
        more = false;
        break;
      }
      table.Send("tap " + path, true);
      ++taps;
    }
  }
  return taps;
}

bool Dealing(const json& s) {
  return s["isDealing"];
}

TEST(HammerTest, TapsWhileTheTableAnimatesChangeNothingAndTheMoneyAddsUp) {
  TableSession table;
  const int64_t before = table.State()["cash"].get<int64_t>() + table.State()["bet"].get<int64_t>();
  // Dealer 2 and 7, then 6 and 10: bust. A pair of eights, split: 8 and 3, 8 and 9.
  table.Rig({102, 107, 208, 308, 103, 109, 106, 310});
  table.Deal();
  EXPECT_GT(Hammer(table, Dealing), 50);
  json s = table.State();
  EXPECT_EQ(s["stage"], "PLAYER_DEAL");
  EXPECT_EQ(s["hands"].size(), 1u);
  EXPECT_EQ(s["hands"][0]["ranks"], json({8, 8}));
  EXPECT_EQ(s["bet"], 500);
  EXPECT_EQ(s["cash"], before - 500);

  table.Tap(kSplit);
  EXPECT_GT(Hammer(table, Dealing), 30);
  s = table.State();
  ASSERT_EQ(s["hands"].size(), 2u);
  EXPECT_EQ(s["hands"][0]["ranks"], json({8, 3}));
  EXPECT_EQ(s["hands"][1]["ranks"], json({8, 9}));
  EXPECT_EQ(s["current_hand"], 0);
  EXPECT_EQ(s["cash"], before - 1000);

  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kStand);
  EXPECT_TRUE(table.State()["isDealing"]);
  EXPECT_GT(Hammer(table, Dealing), 100);  // the dealer's whole turn
  s = table.State();
  EXPECT_EQ(s["dealer"], json({102, 107, 106, 310}));
  EXPECT_EQ(s["hands"][0]["result"], "WIN");
  EXPECT_EQ(s["hands"][1]["result"], "WIN");
  EXPECT_EQ(s["hands"][0]["ranks"].size(), 2u);
  EXPECT_EQ(s["hands"][1]["ranks"].size(), 2u);

  // The results and the reset, until the next round could be dealt: the chips come back to
  // life while the table clears, so stakes may be placed, and Stand and Hit slide away.
  Hammer(table, [](const json& st) { return st["stage"] != "READY"; });
  s = table.State();
  EXPECT_EQ(s["cash"].get<int64_t>() + s["bet"].get<int64_t>(), before - 1000 + 4 * 500);
  EXPECT_EQ(table.CashFile(), before - 1000 + 4 * 500);
  EXPECT_EQ(table.PrefNumber("PlayCount"), 1);
  EXPECT_EQ(table.PrefNumber("WinTotal"), 1000);
}

}  // namespace
}  // namespace cardorin::scenario
