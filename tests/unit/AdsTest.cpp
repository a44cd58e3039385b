// The ad wrappers: which source serves a request, that every
// callback runs once, and what happens when no ad network is there at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DisplayAdsScript.h"
#include "MemoryLog.h"
#include "Platform.h"
#include "RewardedAdsScript.h"
#include "TableScene.h"
#include "VideoAdsScript.h"

using namespace cardorin;
using cardorin::testing::TableScene;

namespace {

bool HasLine(const Log& log, const std::string& line) {
  const auto lines = log.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(AdsWithoutNetworks, EveryRequestEndsAtOnce) {
  TableScene table;
  MemoryLog log(false);
  GetPlatform().log = &log;
  Node* node = table.Child("Ads");
  auto* display = node->AddComponent<DisplayAdsScript>();
  auto* video = node->AddComponent<VideoAdsScript>();
  auto* rewarded = node->AddComponent<RewardedAdsScript>()->LoadAd();

  bool heightReported = false;
  display->InitAds([&](float) { heightReported = true; });
  video->InitializeAds(true);
  table.Seconds(2);

  EXPECT_FALSE(display->IsInterstitialLoaded());
  EXPECT_FALSE(video->IsLoaded());
  int breaks = 0;
  display->ShowInterstitial([&] { ++breaks; });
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
  GetPlatform().runtime = RuntimePlatform::IPhone;
  auto* ios = table.Child("iOS")->AddComponent<VideoAdsScript>();
  auto* iosRewarded = table.Child("iOS Video")->AddComponent<RewardedAdsScript>()->LoadAd();
  GetPlatform().runtime = RuntimePlatform::Android;
  auto* android = table.Child("Android")->AddComponent<VideoAdsScript>();
  auto* androidRewarded = table.Child("Android Video")->AddComponent<RewardedAdsScript>()->LoadAd();
  EXPECT_EQ(ios->_gameId, ios->_iOSGameId);
  EXPECT_EQ(ios->_adUnitId, ios->_iOsAdUnitId);
  EXPECT_EQ(android->_gameId, android->_androidGameId);
  EXPECT_EQ(android->_adUnitId, android->_androidAdUnitId);
  EXPECT_NE(ios->_gameId, android->_gameId);
  EXPECT_EQ(iosRewarded->_adUnitId, iosRewarded->_iOsAdUnitId);
  EXPECT_EQ(androidRewarded->_adUnitId, androidRewarded->_androidAdUnitId);
  EXPECT_NE(iosRewarded->_adUnitId, androidRewarded->_adUnitId);
}
