#pragma once
// The shop's free-coins video: the advertising network's rewarded ad when one is ready, else
// the second video-ad network's rewarded placement. The shop adds one to its "Video" button
// each time it opens, so it lives exactly as long as that shop.
#include <functional>
#include <memory>
#include <string>

#include "AdNetwork.h"
#include "VideoAdNetwork.h"
#include "cardorin/Component.h"

namespace cardorin {

class RewardedVideo : public Component, public VideoAdsLoadListener, public VideoAdsShowListener {
 public:
  using BoolAction = std::function<void(bool)>;

  // Sets the placement identifiers of both platforms.
  RewardedVideo();

  // Starts both loads; returns this wrapper.
  RewardedVideo* LoadAd();
  void RequestAndLoadRewardedAd();
  // `callback` receives true once the reward is earned, false when no ad could be shown or
  // the second network's view did not complete.
  void ShowAd(BoolAction callback);
  bool IsLoaded() const;

  void OnVideoAdsAdLoaded(const std::string& placementId) override;
  void OnVideoAdsFailedToLoad(const std::string& placementId, VideoAdsLoadError error,
                              const std::string& message) override;
  void OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError error,
                             const std::string& message) override;
  void OnVideoAdsShowStart(const std::string& placementId) override;
  void OnVideoAdsShowClick(const std::string& placementId) override;
  void OnVideoAdsShowComplete(const std::string& placementId,
                              VideoAdsShowCompletionState state) override;

  std::shared_ptr<RewardedAd> rewardedAd_;
  std::string androidAdUnitId_;
  std::string iOsAdUnitId_;
  std::string adUnitId_;
  bool isLoaded_ = false;
  BoolAction callback_;

 private:
  void OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad);
  // Runs and clears the shop's callback.
  void Answer(bool earned);
  void LoadPlacement();
};

}  // namespace cardorin
