#include "RewardedVideo.h"

#include <optional>
#include <utility>

#include "Sdk.h"
#include "cardorin/Log.h"
#include "cardorin/Object.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

// The publisher's account values.
constexpr const char* kRewardedAdUnitId = "cardorin-rewarded-0001";
constexpr const char* kAndroidRewarded = "Rewarded_Android";
constexpr const char* kIOSRewarded = "Rewarded_iOS";

VideoAdNetwork& Network() {
  return GetSdk().videoAds();
}

}  // namespace

RewardedVideo::RewardedVideo() : _androidAdUnitId(kAndroidRewarded), _iOsAdUnitId(kIOSRewarded) {}

RewardedVideo* RewardedVideo::LoadAd() {
  _adUnitId = GetPlatform().runtime == RuntimePlatform::IPhone ? _iOsAdUnitId : _androidAdUnitId;
  _isLoaded = false;
  LoadPlacement();
  RequestAndLoadRewardedAd();
  return this;
}

void RewardedVideo::LoadPlacement() {
  Network().Load(_adUnitId, this);
}

bool RewardedVideo::IsLoaded() const {
  return _isLoaded || (_rewardedAd && _rewardedAd->CanShowAd());
}

void RewardedVideo::RequestAndLoadRewardedAd() {
  Ref<RewardedVideo> self(this);
  GetSdk().ads().LoadRewarded(
      kRewardedAdUnitId, AdRequest{},
      [self](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
        if (self && ad && !error) self->OnRewardedAdLoaded(std::move(ad));
      });
}

void RewardedVideo::OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad) {
  _rewardedAd = std::move(ad);
  Ref<RewardedVideo> self(this);
  _rewardedAd->OnAdFullScreenContentClosed = [self] {
    if (self) self->RequestAndLoadRewardedAd();
  };
  _rewardedAd->OnAdFullScreenContentFailed = [self](const AdError&) {
    if (!self) return;
    self->Answer(false);
    self->RequestAndLoadRewardedAd();
  };
  _rewardedAd->OnAdFullScreenContentOpened = [] {};
  _rewardedAd->OnAdImpressionRecorded = [] {};
  _rewardedAd->OnAdClicked = [] {};
  _rewardedAd->OnAdPaid = [](const AdValue& value) {
    GetPlatform().log().Debug("Rewarded ad received a paid event. (currency: " +
                              value.currencyCode + ", value: " + std::to_string(value.value));
  };
}

void RewardedVideo::Answer(bool earned) {
  BoolAction callback = std::exchange(_callback, nullptr);
  if (callback) callback(earned);
}

void RewardedVideo::ShowAd(BoolAction callback) {
  _callback = nullptr;
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    _callback = std::move(callback);
    Ref<RewardedVideo> self(this);
    _rewardedAd->Show([self](const AdReward&) {
      if (self) self->Answer(true);
    });
    return;
  }
  if (_isLoaded) {
    _callback = std::move(callback);
    Network().Show(_adUnitId, this);
    return;
  }
  if (callback) callback(false);
}

void RewardedVideo::OnVideoAdsAdLoaded(const std::string& placementId) {
  if (placementId == _adUnitId) _isLoaded = true;
}

void RewardedVideo::OnVideoAdsFailedToLoad(const std::string&, VideoAdsLoadError,
                                           const std::string&) {
  _isLoaded = false;
}

void RewardedVideo::OnVideoAdsShowComplete(const std::string& placementId,
                                           VideoAdsShowCompletionState state) {
  if (placementId == _adUnitId && state == VideoAdsShowCompletionState::Completed) {
    Answer(true);
    LoadPlacement();
    return;
  }
  Answer(false);
}

void RewardedVideo::OnVideoAdsShowFailure(const std::string&, VideoAdsShowError,
                                          const std::string&) {
  Answer(false);
  _isLoaded = false;
  LoadPlacement();
}

void RewardedVideo::OnVideoAdsShowStart(const std::string&) {}
void RewardedVideo::OnVideoAdsShowClick(const std::string&) {}

}  // namespace cardorin
