// The ad wrappers on the stand-in networks, in the whole game: the banner and its one resize,
// the interstitial break and its fallbacks, the consent flow, and every way the shop's
// rewarded video can end. Plus what happens when no ad network is there at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BannerAds.h"
#include "GameSession.h"
#include "InterstitialAds.h"
#include "MemoryLog.h"
#include "RewardedVideo.h"
#include "SandboxInterstitialAd.h"
#include "SandboxRewardedAd.h"
#include "SandboxVideoAdNetwork.h"
#include "Sdk.h"
#include "TableScene.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Platform.h"

using namespace cardorin;
using cardorin::testing::GameSession;
using cardorin::testing::TableScene;

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// The game with both ad wrappers, past its start-up and the networks' first answers.
struct AdsGame : GameSession {
  explicit AdsGame(std::initializer_list<std::pair<std::string, std::string>> settings = {})
      : GameSession(Settings(settings), "en", {}, true) {
    Wait(2);
  }
  BannerAds& display() { return *gc().bannerAds(); }
  InterstitialAds& video() { return *gc().interstitialAds(); }
  // What the stand-ins were asked so far, through the driver's `ads` command.
  std::vector<std::string> Requests() {
    // The command is run afresh on each call, so a count taken before an action can be compared
    // with one taken after it.
    return nlohmann::json::parse(DriverCommands().at("ads")(""))["requests"];
  }
  // Matches only at the start of a request. "video load" therefore counts the loads of every
  // placement, while "video load Rewarded_Android" counts those of one.
  int Count(const std::string& prefix) {
    const auto all = Requests();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
  }
  void Set(const std::string& key, const std::string& value) {
    // Set answers with an error text, and an empty one means that the setting was taken. It acts
    // on the running game, so a test can load an ad under one setting and show it under another.
    ASSERT_EQ(host().sandbox().Set(key, value), "");
  }
  // A fresh free-coins wrapper, as the shop adds one to its video button.
  RewardedVideo& Rewarded() {
    RewardedVideo* r = scene().CreateNode("Video")->AddComponent<RewardedVideo>()->LoadAd();
    // Gives the loads of both networks time to answer, so the caller gets a wrapper whose state is
    // settled.
    Wait(1);
    return *r;
  }
};

// The whole line must be equal, level prefix included; a part of it does not match.
bool HasLine(const Log& log, const std::string& line) {
  const auto lines = log.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// ---- Banner ----

TEST(BannerAd, FirstBannerSitsOnTheSafeAreaAndMovesTheCashBarOnce) {
  AdsGame s;
  Node* banner = s.Find("SystemPanel/Banner Ad");
  ASSERT_NE(banner, nullptr);
  // 1080 px at 420 dpi is 411 dp wide; the adaptive banner is 62 dp, 163 px, high.
  const float unitsPerPixel = 640.0f / 1080;
  // The layout is 640 units wide, so 1080 x 1920 px becomes 640 x 1137.8 units and the 163 px
  // banner is about 96.6 units high.
  const float winHeight = 1920 * unitsPerPixel;
  EXPECT_FLOAT_EQ(s.display().bannerView->GetHeightInPixels(), 163);
  EXPECT_NEAR(banner->size.y, 163 * unitsPerPixel, 1e-3);
  EXPECT_NEAR(banner->size.x, 640, 1e-3);
  // Positions count from the middle of the screen: the bottom edge is at -568.9, and the banner's
  // centre lies half its height above that, at about -520.6.
  EXPECT_NEAR(banner->localPosition.y, -winHeight / 2 + banner->size.y / 2, 1e-3);
  // The room kept free is the banner's height plus a gap of 5 units, about 101.6. The cash bar's
  // centre then lies 38 units above that room, near -429.3.
  const float room = 163.0f / 1920 * winHeight + 5;
  EXPECT_NEAR(s.gc().metrics().bannerHeight(), room, 1e-3);
  Node* cashBar = s.Find("BasePanel/Cash");
  EXPECT_NEAR(cashBar->localPosition.y, room - winHeight / 2 + 38, 1e-3);

  // A later banner (as after the consent form) replaces the handle but reports nothing: the
  // cash bar, moved aside here, stays where it is.
  cashBar->localPosition.y = 7;
  s.display().RequestBanner();
  s.Wait(1);
  // The second load shows that the request really went out, so the unmoved cash bar is not just
  // the result of nothing happening.
  EXPECT_EQ(s.Count("banner load"), 2);
  EXPECT_FLOAT_EQ(cashBar->localPosition.y, 7);
}

TEST(BannerAd, NoFillKeepsTheEstimate) {
  AdsGame s({{"ads", "nofill"}});
  EXPECT_EQ(s.Count("banner load"), 1);
  EXPECT_EQ(s.Find("SystemPanel/Banner Ad"), nullptr);
  // 90 dp is 236.25 px at 420 dpi, and times 640 / 1080 that makes 140 units.
  EXPECT_NEAR(s.gc().metrics().bannerHeight(), 140, 0.1);  // 90 dp at 420 dpi in layout units
}

// ---- Interstitial ----

TEST(InterstitialAd, ShowsClosesAfterItsCountdownRunsTheCallbackOnceAndReloads) {
  AdsGame s;
  ASSERT_TRUE(s.display().IsInterstitialLoaded());
  int breaks = 0;
  s.gc().ShowInterstitial([&] { ++breaks; });
  s.Frames(2);
  ASSERT_NE(s.Find("SystemPanel/Interstitial Ad"), nullptr);
  // An ad can be shown once; it stops counting as loaded as soon as it is on screen.
  EXPECT_FALSE(s.display().IsInterstitialLoaded());
  // Stops half a second short of the countdown to show that the callback waits for the close and
  // does not run when the ad opens.
  s.Wait(SandboxInterstitialAd::kCountdown - 0.5);
  EXPECT_EQ(breaks, 0);
  s.Wait(1);
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(s.Find("SystemPanel/Interstitial Ad"), nullptr);
  // One load at start-up and one on closing. The new ad counts as ready only after its answer has
  // come, hence the further wait.
  EXPECT_EQ(s.Count("interstitial load"), 2);
  s.Wait(1);
  EXPECT_TRUE(s.display().IsInterstitialLoaded());
  EXPECT_EQ(breaks, 1);
}

TEST(InterstitialAd, AskWaitsForTheCloseButton) {
  AdsGame s({{"interstitial", "ask"}});
  bool over = false;
  s.gc().ShowInterstitial([&] { over = true; });
  // Long enough to show that under "ask" the ad does not close by itself.
  s.Wait(10);
  EXPECT_FALSE(over);
  s.Tap("SystemPanel/Interstitial Ad/Ad Content");
  s.Tap("SystemPanel/Interstitial Ad/Close Button");
  s.Frames(2);
  EXPECT_TRUE(over);
  EXPECT_EQ(s.Find("SystemPanel/Interstitial Ad"), nullptr);
}

TEST(InterstitialAd, FailingToShowStillEndsTheBreakAndReloads) {
  // The second network has nothing to show either, so the end of the break has to come from the
  // failed view itself.
  AdsGame s({{"interstitial", "failshow"}, {"video", "nofill"}});
  ASSERT_TRUE(s.display().IsInterstitialLoaded());
  int breaks = 0;
  s.gc().ShowInterstitial([&] { ++breaks; });
  s.Frames(2);
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(s.Find("SystemPanel/Interstitial Ad"), nullptr);
  EXPECT_EQ(s.Count("interstitial load"), 2);
}

TEST(InterstitialAd, NothingReadyEndsTheBreakAtOnce) {
  AdsGame s({{"interstitial", "nofill"}, {"video", "nofill"}});
  EXPECT_FALSE(s.display().IsInterstitialLoaded());
  EXPECT_FALSE(s.video().IsLoaded());
  int breaks = 0;
  s.gc().ShowInterstitial([&] { ++breaks; });
  // No frame runs between the call and this check, so the callback must have run inside
  // ShowInterstitial.
  EXPECT_EQ(breaks, 1);
  // The break may be started without a callback, also on this path where it ends at once.
  s.gc().ShowInterstitial(nullptr);
  // The wrapper's own entry reports and asks again.
  s.display().ShowInterstitial([&] { ++breaks; });
  EXPECT_EQ(breaks, 2);
  EXPECT_TRUE(HasLine(s.host().log(), "INFO: Interstitial is not ready yet."));
  // One load from start-up and one from the wrapper's own entry; the two breaks started through
  // the controller asked for nothing.
  EXPECT_EQ(s.Count("interstitial load"), 2);
}

TEST(InterstitialAd, TheSecondNetworkStandsInAndASkippedViewStillEndsTheBreak) {
  AdsGame s({{"interstitial", "nofill"}, {"video", "skip"}});
  ASSERT_TRUE(s.video().IsLoaded());
  EXPECT_EQ(s.Count("video initialize 5520871"), 1);
  int breaks = 0;
  s.gc().ShowInterstitial([&] { ++breaks; });
  s.Frames(2);
  ASSERT_NE(s.Find("SystemPanel/Video Ad"), nullptr);
  // A skipped view closes after kSkipAfter; the extra tenth of a second lets the close and its
  // callback go through.
  s.Wait(TestAdScreen::kSkipAfter + 0.1);
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(s.Find("SystemPanel/Video Ad"), nullptr);
  // The view used up the placement, and the load that follows has not answered yet.
  EXPECT_FALSE(s.video().IsLoaded());
  s.Wait(1);
  EXPECT_TRUE(s.video().IsLoaded());  // loaded again after the view

  // A view that fails keeps the placement and loads nothing.
  s.Set("video", "failshow");
  // The placement was loaded under the earlier setting, so here the load is good and only the view
  // fails. The count is taken first to show that the failure adds no load.
  const int loads = s.Count("video load");
  s.gc().ShowInterstitial([&] { ++breaks; });
  s.Frames(2);
  EXPECT_EQ(breaks, 2);
  EXPECT_TRUE(s.video().IsLoaded());
  EXPECT_EQ(s.Count("video load"), loads);
}

// ---- Consent ----

TEST(Consent, RequiredShowsTheFormAndItsDismissalStartsTheAdsAgain) {
  // With "ask" the form stays open until a button is tapped, which leaves time to look at the
  // state before the answer.
  AdsGame s({{"consent", "required"}, {"consent_form", "ask"}});
  ASSERT_NE(s.Find("SystemPanel/ConsentForm"), nullptr);
  EXPECT_TRUE(s.display().IsConsentFormAvailable());
  EXPECT_TRUE(s.display().IsPrivacyOptionRequired());
  // The ads did not wait for the answer.
  EXPECT_NE(s.Find("SystemPanel/Banner Ad"), nullptr);
  EXPECT_EQ(s.Count("ads initialize"), 1);
  s.Tap("SystemPanel/ConsentForm/Panel/Do Not Consent Button");
  s.Wait(2);
  EXPECT_EQ(s.Find("SystemPanel/ConsentForm"), nullptr);
  // Dismissing the form runs the whole start again, so initialization, banner and interstitial
  // each go from one request to two.
  EXPECT_EQ(s.Count("ads initialize"), 2);
  EXPECT_EQ(s.Count("banner load"), 2);
  EXPECT_EQ(s.Count("interstitial load"), 2);
  // Obtained means that the player has answered, not that the answer was yes: the button tapped
  // above refuses.
  EXPECT_EQ(GetSdk().consent().GetConsentStatus(), ConsentStatus::Obtained);

  // The answer is kept: the next run does not ask again.
  s.Restart();
  s.Wait(2);
  EXPECT_EQ(s.Find("SystemPanel/ConsentForm"), nullptr);
  EXPECT_EQ(GetSdk().consent().GetConsentStatus(), ConsentStatus::Obtained);
  // The record of requests begins anew with the restarted game, so one start counts as 1 here and
  // not as 3.
  EXPECT_EQ(s.Count("ads initialize"), 1);

  // The privacy options, on the player's request: dismissed, the ads start again.
  s.display().ShowPrivacyOptionsForm();
  s.Wait(1);
  ASSERT_NE(s.Find("SystemPanel/PrivacyOptionsForm"), nullptr);
  s.Tap("SystemPanel/PrivacyOptionsForm/Panel/Consent Button");
  s.Wait(2);
  EXPECT_EQ(s.Count("ads initialize"), 2);
  EXPECT_EQ(s.Count("banner load"), 2);
}

// Each block runs a game of its own, which ends with the block, so settings and request counts do
// not carry over to the next case.
TEST(Consent, ErrorsAreLoggedAndEndTheirStepOnly) {
  {
    AdsGame s({{"consent", "error"}});
    EXPECT_TRUE(s.Logged("ERROR: Consent information update failed"));
    // Without consent information no form is asked for, yet the banner and the interstitial load
    // as usual.
    EXPECT_EQ(s.Count("consent form load"), 0);
    EXPECT_NE(s.Find("SystemPanel/Banner Ad"), nullptr);
    EXPECT_TRUE(s.display().IsInterstitialLoaded());
  }
  {
    AdsGame s({{"consent", "notrequired"}});
    EXPECT_FALSE(s.display().IsConsentFormAvailable());
    EXPECT_EQ(s.Count("consent form load"), 0);
    s.display().ShowPrivacyOptionsForm();
    s.Wait(1);
    EXPECT_TRUE(s.Logged("ERROR: No available form can be built."));
    // The ads start again only after a form was dismissed; here none could be shown, so the count
    // stays at 1.
    EXPECT_EQ(s.Count("ads initialize"), 1);
  }
  {
    AdsGame s({{"consent", "required"}, {"consent_form", "error"}});
    EXPECT_TRUE(s.Logged("ERROR: The form could not be presented."));
    EXPECT_EQ(s.Count("ads initialize"), 1);
    // The form failed before the player could answer, so the status still asks for consent.
    EXPECT_EQ(GetSdk().consent().GetConsentStatus(), ConsentStatus::Required);
  }
}

// ---- Rewarded video ----

TEST(RewardedVideo, BothLoadedShowsTheAdNetworksAdAndRewardsOnce) {
  AdsGame s;
  RewardedVideo& r = s.Rewarded();
  // isLoaded_ belongs to the second network's placement and rewardedAd_ to the ad network. Both
  // are checked first, so that the choice between them is a real one.
  ASSERT_TRUE(r.isLoaded_);
  ASSERT_TRUE(r.rewardedAd_ && r.rewardedAd_->CanShowAd());
  std::vector<bool> answers;
  r.ShowAd([&](bool earned) { answers.push_back(earned); });
  s.Frames(2);
  ASSERT_NE(s.Find("SystemPanel/Rewarded Ad"), nullptr);
  EXPECT_EQ(s.Find("SystemPanel/Rewarded Ad/Close Button")->activeSelf(), false);
  s.Wait(SandboxRewardedAd::kCountdown + 0.5);
  // Comparing the whole list also rules out a second answer, which would pay the reward twice.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(s.Find("SystemPanel/Video Ad"), nullptr);
  EXPECT_EQ(s.Count("rewarded load"), 2);  // the next one, after the close
}

TEST(RewardedVideo, LeavingTheAdNetworksAdEarlyReportsNothing) {
  AdsGame s({{"rewarded", "skip"}});
  RewardedVideo& r = s.Rewarded();
  int answers = 0;
  r.ShowAd([&](bool) { ++answers; });
  s.Wait(TestAdScreen::kSkipAfter + 0.5);
  EXPECT_EQ(s.Find("SystemPanel/Rewarded Ad"), nullptr);
  // Waits for the length of a full countdown as well, so that a late reward from the closed ad
  // would be noticed.
  s.Wait(SandboxRewardedAd::kCountdown);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(s.Count("rewarded load"), 2);
}

// With no ad from the ad network, ShowAd falls back on the second network's placement. Unlike an
// early exit from the ad network's ad, a skipped view here does answer, with false.
TEST(RewardedVideo, TheSecondNetworksPlacementByHowTheViewEnds) {
  struct Case {
    const char* video;
    // One element for each call of the callback, so the length of the list checks how often it
    // ran.
    std::vector<bool> answers;
    bool loadedAfter;
    int newLoads;  // of the rewarded placement after the view
  };
  // Only a skipped view asks for no new load, and the wrapper still counts as loaded after it. A
  // full view and a failed one each load the placement once more.
  const Case cases[] = {
      {"fill", {true}, true, 1},
      {"skip", {false}, true, 0},
      {"failshow", {false}, true, 1},  // false at once, then loaded afresh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.video);
    AdsGame s({{"rewarded", "nofill"}});
    RewardedVideo& r = s.Rewarded();
    ASSERT_TRUE(r.IsLoaded());
    // Set only after the placement has loaded under the default setting, so that the case changes
    // how the view ends and not whether there is one.
    s.Set("video", c.video);
    const int loads = s.Count("video load Rewarded_Android");
    std::vector<bool> answers;
    r.ShowAd([&](bool earned) { answers.push_back(earned); });
    s.Wait(SandboxVideoAdNetwork::kVideoLength + 0.5);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(s.Count("video load Rewarded_Android") - loads, c.newLoads);
    // The reload has been asked for by now; this second lets its answer arrive before the flag is
    // read.
    s.Wait(1);
    EXPECT_EQ(r.isLoaded_, c.loadedAfter);
  }
}

TEST(RewardedVideo, NeitherLoadedAnswersFalseAtOnce) {
  AdsGame s({{"rewarded", "nofill"}, {"video", "nofill"}});
  RewardedVideo& r = s.Rewarded();
  EXPECT_FALSE(r.IsLoaded());
  std::vector<bool> answers;
  r.ShowAd([&](bool earned) { answers.push_back(earned); });
  // Checked before any frame runs: with nothing loaded the answer comes from inside ShowAd, and
  // the wait below shows that no ad opens later.
  EXPECT_EQ(answers, std::vector<bool>{false});
  s.Wait(1);
  EXPECT_EQ(s.Find("SystemPanel/Rewarded Ad"), nullptr);
  EXPECT_EQ(s.Find("SystemPanel/Video Ad"), nullptr);
}

TEST(RewardedVideo, AdNetworkFailingToShowAnswersFalseAndReloads) {
  AdsGame s({{"rewarded", "failshow"}});
  RewardedVideo& r = s.Rewarded();
  std::vector<bool> answers;
  r.ShowAd([&](bool earned) { answers.push_back(earned); });
  s.Frames(2);
  // A failed view is not handed on to the second network's placement; the caller gets a single
  // false, and a new ad is requested.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(s.Count("rewarded load"), 2);
}

// The node is built by hand because Rewarded() would wait until the loads had answered. Destroying
// it before any frame leaves both answers to arrive with no wrapper to receive them.
TEST(RewardedVideo, AWrapperGoneBeforeItsAnswersIsLeftAlone) {
  AdsGame s;
  Node* button = s.scene().CreateNode("Video");
  button->AddComponent<RewardedVideo>()->LoadAd();
  Destroy(button);
  s.Wait(2);  // both loads answer after the wrapper has gone
  EXPECT_EQ(s.Count("rewarded load"), 1);
}

// Both ads run to their end without a callback, so the test also covers full views whose caller
// wants no answer.
TEST(AdPaidEvents, WrittenOnlyInDebugLoggingBuilds) {
  AdsGame s;
  s.gc().ShowInterstitial(nullptr);
  s.Wait(SandboxInterstitialAd::kCountdown + 1);
  RewardedVideo& r = s.Rewarded();
  r.ShowAd(nullptr);
  s.Wait(SandboxRewardedAd::kCountdown + 1);
#ifdef ENABLE_LOG
  // The expected text stops before the amount, so the test does not depend on the value paid.
  EXPECT_TRUE(s.Logged("Interstitial ad received a paid event. (currency: USD, value: "));
  EXPECT_TRUE(s.Logged("Rewarded ad received a paid event. (currency: USD, value: "));
#else
  EXPECT_FALSE(s.Logged("paid event"));
#endif
}

// ---- No networks ----

TEST(AdsWithoutNetworks, EveryRequestEndsAtOnce) {
  TableScene table;
  MemoryLog log(false);
  GetPlatform().SetLog(log);
  Node* node = table.Child("Ads");
  auto* display = node->AddComponent<BannerAds>();
  auto* video = node->AddComponent<InterstitialAds>();
  auto* rewarded = node->AddComponent<RewardedVideo>()->LoadAd();

  bool heightReported = false;
  // The callback would report a banner's height. As no banner comes, the flag must still be false
  // at the end of the test.
  display->InitAds([&](float) { heightReported = true; });
  video->InitializeAds(true);
  table.Seconds(2);

  EXPECT_FALSE(display->IsInterstitialLoaded());
  EXPECT_FALSE(video->IsLoaded());
  int breaks = 0;
  display->ShowInterstitial([&] { ++breaks; });
  // A break has to end even with no network, or the game would wait for a callback that does not
  // come.
  EXPECT_EQ(breaks, 1);
  EXPECT_TRUE(HasLine(log, "INFO: Interstitial is not ready yet."));

  int answers = 0;
  rewarded->ShowAd([&](bool earned) {
    ++answers;
    EXPECT_FALSE(earned);
  });
  EXPECT_EQ(answers, 1);
  video->ShowAd([&] { ++breaks; });
  EXPECT_EQ(breaks, 2);

  table.Seconds(1);
  EXPECT_FALSE(heightReported);
  EXPECT_FALSE(display->IsConsentFormAvailable());
  EXPECT_FALSE(rewarded->IsLoaded());
}

TEST(AdsWithoutNetworks, PlatformPicksTheVideoIdentifiers) {
  TableScene table;
  // The platform is set before each pair of wrappers is made and changed in between. The checks
  // come after the last change, so they also show that a wrapper keeps the identifiers it picked.
  GetPlatform().runtime = RuntimePlatform::IPhone;
  auto* ios = table.Child("iOS")->AddComponent<InterstitialAds>();
  auto* iosRewarded = table.Child("iOS Video")->AddComponent<RewardedVideo>()->LoadAd();
  GetPlatform().runtime = RuntimePlatform::Android;
  auto* android = table.Child("Android")->AddComponent<InterstitialAds>();
  auto* androidRewarded = table.Child("Android Video")->AddComponent<RewardedVideo>()->LoadAd();
  EXPECT_EQ(ios->gameId_, ios->iOSGameId_);
  EXPECT_EQ(ios->adUnitId_, ios->iOsAdUnitId_);
  EXPECT_EQ(android->gameId_, android->androidGameId_);
  EXPECT_EQ(android->adUnitId_, android->androidAdUnitId_);
  // Without this, the checks above would also pass if both platforms shared one identifier.
  EXPECT_NE(ios->gameId_, android->gameId_);
  EXPECT_EQ(iosRewarded->adUnitId_, iosRewarded->iOsAdUnitId_);
  EXPECT_EQ(androidRewarded->adUnitId_, androidRewarded->androidAdUnitId_);
  EXPECT_NE(iosRewarded->adUnitId_, androidRewarded->adUnitId_);
}
