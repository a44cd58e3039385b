#pragma once
// The game's wrapper around the second video-ad network: its one initialisation per run and
// its interstitial placement, which an interstitial break uses when the advertising network
// has none ready. The scene provides it on a node of its own.
#include <functional>
#include <string>

#include "VideoAdNetwork.h"
#include "cardorin/Component.h"

namespace cardorin {

class InterstitialAds : public Component,
                        public VideoAdsInitializationListener,
                        public VideoAdsLoadListener,
                        public VideoAdsShowListener {
 public:
  using Action = std::function<void()>;

  // Picks the game and placement identifiers of the running platform.
  InterstitialAds();

  void InitializeAds(bool autoLoad);
  void LoadAd();
  // `callback` runs when the view ends or fails.
  void ShowAd(Action callback);
  bool IsLoaded() const { return isLoaded_; }

  void OnInitializationComplete() override;
  void OnInitializationFailed(VideoAdsInitializationError error,
                              const std::string& message) override;
  void OnVideoAdsAdLoaded(const std::string& placementId) override;
  void OnVideoAdsFailedToLoad(const std::string& placementId, VideoAdsLoadError error,
                              const std::string& message) override;
  void OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError error,
                             const std::string& message) override;
  void OnVideoAdsShowStart(const std::string& placementId) override;
  void OnVideoAdsShowClick(const std::string& placementId) override;
  void OnVideoAdsShowComplete(const std::string& placementId,
                              VideoAdsShowCompletionState state) override;

  std::string androidGameId_;
  std::string iOSGameId_;
  bool testMode_ = false;
  std::string androidAdUnitId_;
  std::string iOsAdUnitId_;
  std::string gameId_;
  std::string adUnitId_;
  bool isInitialized_ = false;
  bool isLoaded_ = false;
  bool isAutoLoad_ = false;
  Action callback_;
};

}  // namespace cardorin
