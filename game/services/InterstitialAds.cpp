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
    : _androidGameId(kAndroidGameId),
      _iOSGameId(kIOSGameId),
      _androidAdUnitId(kAndroidInterstitial),
      _iOsAdUnitId(kIOSInterstitial) {
  const bool iPhone = GetPlatform().runtime == RuntimePlatform::IPhone;
  _gameId = iPhone ? _iOSGameId : _androidGameId;
  _adUnitId = iPhone ? _iOsAdUnitId : _androidAdUnitId;
}

void InterstitialAds::InitializeAds(bool autoLoad) {
  _isAutoLoad = autoLoad;
  Network().Initialize(_gameId, _testMode, this);
}

void InterstitialAds::OnInitializationComplete() {
  _isInitialized = true;
  if (!_isAutoLoad) return;
  Network().Load(_adUnitId, this);
}

void InterstitialAds::OnInitializationFailed(VideoAdsInitializationError, const std::string&) {
  _isInitialized = false;
}

void InterstitialAds::LoadAd() {
  if (!_isInitialized) return;
  Network().Load(_adUnitId, this);
}

void InterstitialAds::OnVideoAdsAdLoaded(const std::string& placementId) {
  if (placementId == _adUnitId) _isLoaded = true;
}

void InterstitialAds::OnVideoAdsFailedToLoad(const std::string&, VideoAdsLoadError,
                                             const std::string&) {}

void InterstitialAds::ShowAd(Action callback) {
  _callback = std::move(callback);
  Network().Show(_adUnitId, this);
}

void InterstitialAds::OnVideoAdsShowComplete(const std::string& placementId,
                                             VideoAdsShowCompletionState) {
  if (placementId != _adUnitId) return;
  Action callback = std::exchange(_callback, nullptr);
  if (callback) callback();
  _isLoaded = false;
  Network().Load(_adUnitId, this);
}

void InterstitialAds::OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError,
                                            const std::string&) {
  if (placementId != _adUnitId) return;
  Action callback = std::exchange(_callback, nullptr);
  if (callback) callback();
}

void InterstitialAds::OnVideoAdsShowStart(const std::string&) {}
void InterstitialAds::OnVideoAdsShowClick(const std::string&) {}

}  // namespace cardorin
