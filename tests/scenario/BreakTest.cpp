// What may follow a round: the break for an interstitial after every seventh round, and now and
// then, once the player has played more than 50 rounds and won, the store rating prompt.
#include <gtest/gtest.h>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr const char* kReviewUrl =
    "https://play.google.com/store/apps/details?id=com.orbelwick.blackjack.google";

constexpr const char* kBlackScreen = "BasePanel/Black Screen";
constexpr const char* kAd = "SystemPanel/Interstitial Ad";
const std::vector<std::string> kNoAds = {"--sandbox", "interstitial=nofill", "--sandbox",
                                         "video=nofill"};

// One round that the player wins with a blackjack, staked with the remembered one coin; an
// interstitial after it is left to close by itself.
void PlayBlackjack(TableSession& table) {
  table.Rig({102, 107, 101, 113});
  table.Deal();
  ASSERT_TRUE(table.WaitFor([](const json& s) { return s["stage"] != "READY"; }));
  ASSERT_TRUE(table.WaitForReady());
  for (int i = 0; i < 40 && table.Exists(kBlackScreen); ++i) table.Send("wait 0.25");
  ASSERT_FALSE(table.Exists(kBlackScreen));
}

TEST(BreakTest, AfterTheSixthRoundTheTableWaitsBehindTheInterstitialUntilItCloses) {
  TableSession table(Prefs{{"PlayCount", "5"}});
  table.Stake({kChip1});
  table.Rig({102, 107, 101, 113});
  table.Deal();
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.PrefNumber("PlayCount"), 6);
  ASSERT_TRUE(table.Exists(kBlackScreen));
  const json black = table.Node(kBlackScreen);
  EXPECT_EQ(black["image"]["color"], json({0.0, 0.0, 0.0, 0.25}));
  EXPECT_EQ(black["image"]["sprite"], nullptr);
  EXPECT_EQ(table.Text(kBlackScreen + std::string("/Loading")), "LOADING..");
  EXPECT_TRUE(table.Node(kAd)["visible"]);
  EXPECT_EQ(table.DialogCount("Confirm"), 0);
  table.Send("tap " + std::string(kAd) + "/Close Button");  // gone with its frame
  table.Send("frames 1");
  EXPECT_FALSE(table.Exists(kBlackScreen));
  EXPECT_FALSE(table.Exists(kAd));

  PlayBlackjack(table);  // the seventh: no break
  EXPECT_EQ(table.PrefNumber("PlayCount"), 7);
  EXPECT_FALSE(table.Exists(kBlackScreen));
}

TEST(BreakTest, WithNoAdToShowTheBreakPassesAtOnce) {
  TableSession table(Prefs{{"PlayCount", "12"}}, kNoAds);
  table.Stake({kChip1});
  table.Rig({102, 107, 101, 113});
  table.Deal();
  ASSERT_TRUE(table.WaitFor([](const json& s) { return s["stage"] != "READY"; }));
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.PrefNumber("PlayCount"), 13);
  EXPECT_FALSE(table.Exists(kBlackScreen));
  EXPECT_FALSE(table.Exists(kAd));
  table.Deal();  // the table takes the next round at once
  EXPECT_EQ(table.State()["stage"], "INITIAL_DEAL");
}

TEST(BreakTest, TheRatingPromptComesOnlyAfterRoundFiftyNeverAtABreakAndNeverOnceRated) {
  TableSession table(Prefs{{"PlayCount", "44"}}, kNoAds);
  table.Stake({kChip1});
  int64_t promptedAt = 0;
  for (int round = 0; round < 150 && !promptedAt; ++round) {
    PlayBlackjack(table);
    if (::testing::Test::HasFatalFailure()) return;
    const int64_t played = table.PrefNumber("PlayCount");
    if (table.DialogCount("Confirm") == 0) continue;
    promptedAt = played;
    EXPECT_GT(played, 50);
    EXPECT_NE(played % 7, 6) << "a break round never asks";
  }
  ASSERT_GT(promptedAt, 0) << "no rating prompt in 150 won rounds";
  EXPECT_EQ(table.DialogTitle(), "PLEASE RATE STARS!");
  EXPECT_EQ(table.DialogBody(), "Are you enjoying Cardorin?\n Please rate starts on the store!");
  EXPECT_EQ(table.Text(table.DialogPath() + "/OK/OK"), "RATE");
  EXPECT_EQ(table.Text(table.DialogPath() + "/CANCEL/NO"), "LATER");
  EXPECT_EQ(table.State()["stage"], "READY");  // the table was cleared behind the prompt
  table.Answer(true);
  EXPECT_EQ(table.Send("opened")["urls"], json({kReviewUrl}));
  EXPECT_EQ(table.Pref("isReview1.2.1"), "True");

  table.Send("restart");  // the answer is kept
  for (int round = 0; round < 60; ++round) {
    PlayBlackjack(table);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(table.DialogCount("Confirm"), 0) << "asked again after round " << promptedAt;
  }
}

}  // namespace
}  // namespace cardorin::scenario
