// The daily bonus across starts: due 30 minutes after the first start, offered by an alert at a
// later start once due, and collected for 5000 with the next one 4 hours on.
#include <gtest/gtest.h>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr const char* kTimer = "BasePanel/SafeBox/Bonus/Timer";

TEST(BonusTest, TheFirstStartSetsTheDeadlineHalfAnHourOnAndAsksNothing) {
  TableSession table;
  EXPECT_EQ(table.State()["bonus_time"], "2026-01-01T00:30:00.000Z");
  EXPECT_EQ(table.Pref("BonusTime"), "2026-01-01T00:30:00");
  EXPECT_EQ(table.Pref("PlayedSince"), "2026-01-01T00:00:00");
  EXPECT_EQ(table.Pref("OpenCount"), "1");
  EXPECT_EQ(table.DialogCount("Alert"), 0);
  EXPECT_EQ(table.Text(kTimer), "00:30:00");

  // A restart within the half hour keeps the deadline and the first start's date.
  table.Send("clock +600");
  table.Send("restart");
  EXPECT_EQ(table.State()["bonus_time"], "2026-01-01T00:30:00.000Z");
  EXPECT_EQ(table.Pref("PlayedSince"), "2026-01-01T00:00:00");
  EXPECT_EQ(table.Pref("OpenCount"), "2");
  EXPECT_EQ(table.DialogCount("Alert"), 0);
}

TEST(BonusTest, TheFirstCountdownShowsEverySecond) {
  TableSession table;
  // Frame by frame: each second's text appears on the frame that ends that second.
  EXPECT_EQ(table.Text(kTimer), "00:30:00");
  for (const char* text : {"00:29:59", "00:29:58", "00:29:57"}) {
    table.Send("frames 59");
    EXPECT_NE(table.Text(kTimer), text);
    table.Send("frames 1");
    EXPECT_EQ(table.Text(kTimer), text);
  }
  // Whole seconds of frames read whole seconds on the clock, and wait runs the frames it covers.
  EXPECT_EQ(table.Send("frames 1")["time"], "2026-01-01T00:00:03.016Z");
  EXPECT_EQ(table.Send("wait 1.2")["time"], "2026-01-01T00:00:04.216Z");
  EXPECT_EQ(table.Send("frames 59")["time"], "2026-01-01T00:00:05.200Z");
}

TEST(BonusTest, ALaterStartWithTheBonusDueOffersItAndCollectPaysAndMovesTheDeadline) {
  TableSession table(Prefs{{"PlayCount", "4"}});
  table.Send("clock +1800");
  table.Send("restart");
  ASSERT_EQ(table.DialogCount("Alert"), 1);
  EXPECT_EQ(table.DialogTitle("Alert"), "DAILY BONUS<i>!</i>");
  EXPECT_EQ(table.DialogBody("Alert"), "$50 is ready to collect.");
  EXPECT_EQ(table.Text(table.DialogPath("Alert") + "/OK/OK"), "COLLECT");
  EXPECT_EQ(table.Node(table.DialogPath("Alert") + "/Icon")["image"]["sprite"], "Images/chips/50");
  table.Send("frames 1");
  EXPECT_EQ(table.Text(kTimer), "FREE<i>!</i>");
  // The alert lies over the table: the table beneath takes no tap.
  EXPECT_NE(table.Send("tap " + std::string(kDealButton))["hit"], kDealButton);

  table.Send("clock +100");  // the player takes a while; the pay does not look again
  const double t = table.Now();
  table.CloseAlert();
  json s = table.State();
  EXPECT_EQ(s["cash"], 100000 + 5000);
  EXPECT_EQ(table.CashFile(), 100000 + 5000);
  EXPECT_EQ(table.Text(kCashLabel), "$1,050.00");
  EXPECT_EQ(s["bonus_time"].get<std::string>().substr(0, 19), "2026-01-01T04:31:40");
  EXPECT_EQ(table.Pref("BonusTime"), "2026-01-01T04:31:40");
  table.Send("wait 1");
  EXPECT_EQ(table.Text(kTimer), "03:59:59");
  std::vector<std::pair<double, std::string>> coins;
  for (const auto& sound : table.SoundsSince(t))
    if (sound.second == "Sounds/coin") coins.push_back(sound);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_NEAR(coins[0].first - t, 0.1 + 1.0 / 60, 0.02);  // delayed by 0.1 s

  table.Send("restart");  // collected: no alert until the new deadline
  EXPECT_EQ(table.DialogCount("Alert"), 0);
  EXPECT_EQ(table.State()["cash"], 100000 + 5000);
}

// A balance near the 64-bit limit in the cash file is damage, not a balance to add the bonus to.
TEST(BonusTest, ACashFileNearTheLimitIsSetAsideAndTheBonusPaysOnTheKeysBalance) {
  TableSession table;
  table.Send("clock +1800");
  table.SetCashFile(INT64_MAX - 15);
  table.Send("restart");
  ASSERT_EQ(table.DialogCount("Alert"), 1);
  table.CloseAlert();
  const json s = table.State();
  EXPECT_EQ(s["cash"].get<int64_t>() + s["bet"].get<int64_t>(), 100000 + 5000);
  EXPECT_EQ(table.CashFile(), 100000 + 5000);
  bool logged = false;
  const json log = table.Send("log");
  for (const auto& line : log["lines"])
    logged = logged || line.get<std::string>().find("holds the balance 9223372036854775792") !=
                           std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace cardorin::scenario
