/*
 * Loads and shows one interstitial placement of the second video-ad network, being itself the
 * listener for every answer. InitializeAds starts the network, and its completion loads the first
 * ad if automatic loading was asked for. A loaded answer sets isLoaded_; ShowAd then stores the
 * game's callback, which the end of the show takes out and runs. A completed show also loads the
 * next ad.
 */
#include "InterstitialAds.h"

#include <utility>

#include "Sdk.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

// The publisher's account values.
constexpr const char* kAndroidGameId = "5520871";
constexpr const char* kIOSGameId = "5520870";
constexpr const char* kAndroidInterstitial = "Interstitial_Android";
constexpr const char* kIOSInterstitial = "Interstitial_iOS";

VideoAdNetwork& Network() {
  return GetSdk().videoAds();
}

}  // namespace

InterstitialAds::InterstitialAds()
    : androidGameId_(kAndroidGameId),
      iOSGameId_(kIOSGameId),
      androidAdUnitId_(kAndroidInterstitial),
      iOsAdUnitId_(kIOSInterstitial) {
  const bool iPhone = GetPlatform().runtime == RuntimePlatform::IPhone;
  // Every runtime other than iPhone uses the Android identifiers.
  gameId_ = iPhone ? iOSGameId_ : androidGameId_;
  adUnitId_ = iPhone ? iOsAdUnitId_ : androidAdUnitId_;
}

void InterstitialAds::InitializeAds(bool autoLoad) {
  // Recorded before the network starts, since OnInitializationComplete reads it to decide whether
  // to load.
  isAutoLoad_ = autoLoad;
  Network().Initialize(gameId_, testMode_, this);
}

void InterstitialAds::OnInitializationComplete() {
  isInitialized_ = true;
  if (!isAutoLoad_) return;
  Network().Load(adUnitId_, this);
}

void InterstitialAds::OnInitializationFailed(VideoAdsInitializationError, const std::string&) {
  isInitialized_ = false;
}

void InterstitialAds::LoadAd() {
  // A request made before initialisation has completed is dropped, not queued.
  if (!isInitialized_) return;
  Network().Load(adUnitId_, this);
}

void InterstitialAds::OnVideoAdsAdLoaded(const std::string& placementId) {
  // Answers name their placement; one for another placement must not mark this ad as ready.
  if (placementId == adUnitId_) isLoaded_ = true;
}

void InterstitialAds::OnVideoAdsFailedToLoad(const std::string&, VideoAdsLoadError,
                                             const std::string&) {}

void InterstitialAds::ShowAd(Action callback) {
  // Stored before Show, so that any answer to it finds the callback.
  callback_ = std::move(callback);
  Network().Show(adUnitId_, this);
}

void InterstitialAds::OnVideoAdsShowComplete(const std::string& placementId,
                                             VideoAdsShowCompletionState) {
  if (placementId != adUnitId_) return;
  // Emptied as it is taken, so one show runs its callback at most once. The completion state is
  // ignored: a skipped ad ends the break just as a finished one does.
  Action callback = std::exchange(callback_, nullptr);
  if (callback) callback();
  // The ad has been used up, so the flag falls until the load requested below is answered.
  isLoaded_ = false;
  Network().Load(adUnitId_, this);
}

void InterstitialAds::OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError,
                                            const std::string&) {
  if (placementId != adUnitId_) return;
  // A show that fails still ends the break, and the game goes on through the same callback.
  Action callback = std::exchange(callback_, nullptr);
  if (callback) callback();
}

void InterstitialAds::OnVideoAdsShowStart(const std::string&) {}
void InterstitialAds::OnVideoAdsShowClick(const std::string&) {}

}  // namespace cardorin
