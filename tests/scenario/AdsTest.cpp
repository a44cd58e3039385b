// The ads a player meets outside a round, through the driver: the consent form at start and
// what its answer sets going, and the shop's free-coins video from either network (a video from
// neither network is ShopTest's).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AdDriver.h"
#include "DriverProcess.h"
#include "ScreenDriver.h"

namespace cardorin::scenario {
namespace {

using nlohmann::json;

constexpr const char* kVideoButton = "BasePanel/Shop/Popup/Video";
constexpr const char* kAlert = "BasePanel/Alert";

// ---- Consent at start ----

TEST(AdConsent, RequiredFormDismissedStartsTheAdsAgainAndIsNotAskedTwice) {
  // Accepting and dismissing must have the same effects, so both answers run through one set of
  // checks. Each pass starts its own game, which keeps the request counts of one answer out of the
  // other's.
  for (const char* answer : {"consent_form=accept", "consent_form=dismiss"}) {
    SCOPED_TRACE(answer);
    DriverProcess game(Sandbox({"consent=required", answer}));
    // At 0.8 s the form is up and unanswered. Two seconds later it is gone without a tap from the
    // test, because the consent_form setting supplies the answer.
    game.Send("wait 0.8");
    EXPECT_TRUE(Exists(game, "SystemPanel/ConsentForm/Panel/Consent Button"));
    EXPECT_TRUE(Exists(game, "SystemPanel/Banner Ad"));  // the ads did not wait
    game.Send("wait 2");
    EXPECT_FALSE(Exists(game, "SystemPanel/ConsentForm"));
    // Two of each: one from the start, which did not wait for the form, and one after the form was
    // answered.
    EXPECT_EQ(Requests(game, "ads initialize"), 2);
    EXPECT_EQ(Requests(game, "banner load"), 2);
    EXPECT_EQ(Requests(game, "interstitial load"), 2);

    // The counts begin anew with a restart: carried over, the single initialize below would read
    // 3. Zero shows mean that even a dismissed form counts as answered.
    game.Send("restart");
    game.Send("wait 2");
    EXPECT_FALSE(Exists(game, "SystemPanel/ConsentForm"));
    EXPECT_EQ(Requests(game, "consent show"), 0);
    EXPECT_EQ(Requests(game, "ads initialize"), 1);
  }
}

TEST(AdConsent, AFailedUpdateIsLoggedAndTheAdsStillLoad) {
  DriverProcess game(Sandbox({"consent=error"}));
  game.Send("wait 2");
  // Kept in a named value so that both iterators given to find belong to one container. Whole
  // lines are compared, so the prefix and the exact wording count too.
  const json lines = game.Send("log")["lines"];
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "ERROR: Consent information update failed: the consent server could not "
                      "be reached."),
            lines.end());
  EXPECT_FALSE(Exists(game, "SystemPanel/ConsentForm"));
  EXPECT_TRUE(Exists(game, "SystemPanel/Banner Ad"));
  // With no form to answer, nothing starts the ads a second time.
  EXPECT_EQ(Requests(game, "ads initialize"), 1);
}

// ---- The shop's free-coins video ----

struct VideoCase {
  const char* name;
  std::vector<const char*> settings;
  const char* shownAd;  // what the player sees, or null
  bool rewarded;
};

class ShopVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(ShopVideo, PaysOnlyForAFinishedView) {
  const VideoCase& c = GetParam();
  std::vector<std::string> options;
  // Each setting becomes its own pair of arguments: rewarded=nofill and video=skip give --sandbox
  // rewarded=nofill --sandbox video=skip.
  for (const char* s : c.settings) options.insert(options.end(), {"--sandbox", s});
  DriverProcess game(options);
  game.Send("wait 2");
  game.Send("tap BasePanel/Cash");
  game.Send("wait 1");  // the shop's wrapper loads both sources
  const int64_t before = game.Send("state")["cash"];
  const int64_t fileBefore = CashFile(game);  // also holds the stake on the bet spot
  game.Send(std::string("tap ") + kVideoButton);
  game.Send("frames 2");
  if (c.shownAd) {
    EXPECT_TRUE(Exists(game, c.shownAd));
  }
  game.Send("wait 6");
  if (c.shownAd) {
    EXPECT_FALSE(Exists(game, c.shownAd));
  }
  // This must stop the test on a mismatch, as the branch below reads and closes the alert.
  ASSERT_EQ(Exists(game, kAlert), c.rewarded);
  if (c.rewarded) {
    EXPECT_EQ(TextAt(game, std::string(kAlert) + "/Popup/Title"), "COIN REWARDED");
    CloseAlert(game);
    EXPECT_EQ(game.Send("state")["cash"], before + 2500);
    EXPECT_EQ(CashFile(game), fileBefore + 2500);
  } else {
    EXPECT_EQ(game.Send("state")["cash"], before);
    EXPECT_EQ(CashFile(game), fileBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopVideo,
    ::testing::Values(
        VideoCase{"BothLoaded", {}, "SystemPanel/Rewarded Ad", true},
        VideoCase{"SecondNetworkCompleted", {"rewarded=nofill"}, "SystemPanel/Video Ad", true},
        VideoCase{"SecondNetworkSkipped",
                  {"rewarded=nofill", "video=skip"},
                  "SystemPanel/Video Ad",
                  false},
        VideoCase{
            "SecondNetworkFailsToShow", {"rewarded=nofill", "video=failshow"}, nullptr, false}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

// The load count tells the story: 1 from opening the shop, 2 after the finished view, 3 after the
// show that failed.
TEST(ShopVideoSecondNetwork, ACompletedViewLoadsAgainAndAFailedShowToo) {
  DriverProcess game(Sandbox({"rewarded=nofill"}));
  game.Send("wait 2");
  game.Send("tap BasePanel/Cash");
  game.Send("wait 1");
  EXPECT_EQ(Requests(game, "video load Rewarded_Android"), 1);
  game.Send(std::string("tap ") + kVideoButton);
  game.Send("wait 6");
  EXPECT_EQ(Requests(game, "video load Rewarded_Android"), 2);
  // The reward alert has to go first, or the later check for no alert would find this one.
  CloseAlert(game);
  game.Send("wait 1");
  game.Send("sandbox video=failshow");
  game.Send(std::string("tap ") + kVideoButton);
  game.Send("frames 3");
  EXPECT_FALSE(Exists(game, kAlert));
  EXPECT_EQ(Requests(game, "video load Rewarded_Android"), 3);
}

}  // namespace
}  // namespace cardorin::scenario
