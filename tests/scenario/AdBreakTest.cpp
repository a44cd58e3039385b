// The interstitial break as a player meets it, through the driver: none from round 7 to 12 and
// one after 13, an interstitial that fails to show, and the second network standing in. (The
// sixth round's break and a break with nothing to show are BreakTest's.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdDriver.h"
#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr const char* kCover = "BasePanel/Black Screen";
constexpr const char* kInterstitial = "SystemPanel/Interstitial Ad";

// Plays one won round with the remembered stake; true when the break's cover was on the table
// at any moment the round was looked at.
bool PlayRoundSeeingCover(TableSession& table) {
  table.Rig({102, 107, 101, 113});
  table.Deal();
  bool covered = false;
  EXPECT_TRUE(table.WaitFor([&](const json& s) {
    covered = covered || table.Exists(kCover);
    return s["stage"] == "READY";
  }));
  return covered || table.Exists(kCover);
}

// The sixth round's break itself is BreakTest's; here every round up to the next one.
TEST(AdBreak, NoneFromRoundSevenToTwelveThenAgainAfterThirteen) {
  TableSession table(Prefs{{"PlayCount", "6"}});
  table.Send("wait 2");
  table.Stake({kChip1});
  for (int round = 7; round <= 13; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(PlayRoundSeeingCover(table), round == 13);
    EXPECT_EQ(table.PrefNumber("PlayCount"), round);
  }
  EXPECT_TRUE(table.Exists(kInterstitial));
  EXPECT_EQ(table.Text(std::string(kCover) + "/Loading"), "LOADING..");
  table.Send("wait 3");
  EXPECT_FALSE(table.Exists(kInterstitial));
  EXPECT_FALSE(table.Exists(kCover));
  EXPECT_EQ(Requests(table, "interstitial load"), 2);  // at start, and after the break
}

TEST(AdBreak, AnInterstitialFailingToShowStillEndsTheBreakAndReloads) {
  TableSession table(Prefs{{"PlayCount", "5"}}, Sandbox({"interstitial=failshow", "video=nofill"}));
  table.Send("wait 2");
  table.Stake({kChip1});
  PlayRoundSeeingCover(table);
  table.Send("frames 2");
  EXPECT_FALSE(table.Exists(kCover));
  EXPECT_FALSE(table.Exists(kInterstitial));
  EXPECT_EQ(Requests(table, "interstitial load"), 2);
}

TEST(AdBreak, TheSecondNetworkFillsInAndASkippedViewEndsTheBreak) {
  TableSession table(Prefs{{"PlayCount", "5"}}, Sandbox({"interstitial=nofill", "video=skip"}));
  table.Send("wait 2");
  table.Stake({kChip1});
  ASSERT_TRUE(PlayRoundSeeingCover(table));
  EXPECT_TRUE(table.Exists("SystemPanel/Video Ad"));
  table.Send("wait 2");
  EXPECT_FALSE(table.Exists("SystemPanel/Video Ad"));
  EXPECT_FALSE(table.Exists(kCover));
  EXPECT_EQ(Requests(table, "video load Interstitial_Android"), 2);
}

}  // namespace
}  // namespace cardorin::scenario
