/*
 * Serves a rewarded video from two networks, trying the ad held in rewardedAd_ first and the
 * placement named by adUnitId_ second. LoadAd starts both loads and comes before the first ShowAd,
 * because it also chooses the placement for the running platform. ShowAd keeps the shop's callback
 * in callback_, and later results reach it through Answer. The first network's ad requests its
 * successor when it closes or fails; the placement is loaded again after a completed or failed
 * view.
 */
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

RewardedVideo::RewardedVideo() : androidAdUnitId_(kAndroidRewarded), iOsAdUnitId_(kIOSRewarded) {}

RewardedVideo* RewardedVideo::LoadAd() {
  adUnitId_ = GetPlatform().runtime == RuntimePlatform::IPhone ? iOsAdUnitId_ : androidAdUnitId_;
  // Cleared before the load starts, so that a listener call made during Load is not overwritten.
  isLoaded_ = false;
  LoadPlacement();
  RequestAndLoadRewardedAd();
  return this;
}

void RewardedVideo::LoadPlacement() {
  Network().Load(adUnitId_, this);
}

bool RewardedVideo::IsLoaded() const {
  return isLoaded_ || (rewardedAd_ && rewardedAd_->CanShowAd());
}

void RewardedVideo::RequestAndLoadRewardedAd() {
  // The shop may close before the ad arrives, so the callback tests self before using it.
  Ref<RewardedVideo> self(this);
  GetSdk().ads().LoadRewarded(
      kRewardedAdUnitId, AdRequest{},
      [self](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
        // A failed load leaves rewardedAd_ as it was and is not retried here.
        if (self && ad && !error) self->OnRewardedAdLoaded(std::move(ad));
      });
}

void RewardedVideo::OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad) {
  rewardedAd_ = std::move(ad);
  Ref<RewardedVideo> self(this);
  rewardedAd_->OnAdFullScreenContentClosed = [self] {
    if (self) self->RequestAndLoadRewardedAd();
  };
  rewardedAd_->OnAdFullScreenContentFailed = [self](const AdError&) {
    if (!self) return;
    self->Answer(false);
    self->RequestAndLoadRewardedAd();
  };
  rewardedAd_->OnAdFullScreenContentOpened = [] {};
  rewardedAd_->OnAdImpressionRecorded = [] {};
  rewardedAd_->OnAdClicked = [] {};
  rewardedAd_->OnAdPaid = [](const AdValue& value) {
    GetPlatform().log().Debug("Rewarded ad received a paid event. (currency: " +
                              value.currencyCode + ", value: " + std::to_string(value.value));
  };
}

void RewardedVideo::Answer(bool earned) {
  // callback_ is emptied before the call, so the callback may start another ShowAd without losing
  // the new one, and a second result for the same view finds nothing to run.
  BoolAction callback = std::exchange(callback_, nullptr);
  if (callback) callback(earned);
}

void RewardedVideo::ShowAd(BoolAction callback) {
  // A callback left from an earlier show is dropped without being run, even when no ad is ready
  // now.
  callback_ = nullptr;
  if (rewardedAd_ && rewardedAd_->CanShowAd()) {
    callback_ = std::move(callback);
    Ref<RewardedVideo> self(this);
    rewardedAd_->Show([self](const AdReward&) {
      if (self) self->Answer(true);
    });
    return;
  }
  if (isLoaded_) {
    callback_ = std::move(callback);
    Network().Show(adUnitId_, this);
    return;
  }
  if (callback) callback(false);
}

void RewardedVideo::OnVideoAdsAdLoaded(const std::string& placementId) {
  if (placementId == adUnitId_) isLoaded_ = true;
}

void RewardedVideo::OnVideoAdsFailedToLoad(const std::string&, VideoAdsLoadError,
                                           const std::string&) {
  isLoaded_ = false;
}

void RewardedVideo::OnVideoAdsShowComplete(const std::string& placementId,
                                           VideoAdsShowCompletionState state) {
  if (placementId == adUnitId_ && state == VideoAdsShowCompletionState::Completed) {
    Answer(true);
    LoadPlacement();
    return;
  }
  Answer(false);
}

void RewardedVideo::OnVideoAdsShowFailure(const std::string&, VideoAdsShowError,
                                          const std::string&) {
  Answer(false);
  // Cleared before reloading, so the placement counts as ready again only once OnVideoAdsAdLoaded
  // reports it.
  isLoaded_ = false;
  LoadPlacement();
}

void RewardedVideo::OnVideoAdsShowStart(const std::string&) {}
void RewardedVideo::OnVideoAdsShowClick(const std::string&) {}

}  // namespace cardorin
