#pragma once
// The phone's advertising network: a bottom banner, interstitials and rewarded ads. Requests
// return at once; every answer (a load, a full-screen event, a reward, a paid event) arrives
// later through the handlers the caller set, on the main thread once the caller has asked for
// that with SetRaiseAdEventsOnMainThread. A handler that is empty is simply not called.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

// Why a load or a show failed, as the network words it.
struct AdError {
  int code = 0;
  std::string domain;
  std::string message;
};

// What one impression earned, in micro-units of the currency.
struct AdValue {
  enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
  std::string currencyCode;
  int64_t value = 0;
  Precision precision = Precision::Unknown;
};

// What the player earns for watching a rewarded ad to the end.
struct AdReward {
  std::string type;
  double amount = 0;
};

// The targeting of one ad request; a plain request sets nothing.
struct AdRequest {
  std::vector<std::string> keywords;
};

// Applied before initialisation. Devices on the test list always get test ads.
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
  bool sameAppKeyEnabled = true;
};

// Each adapter of the network and whether it is ready.
struct InitializationStatus {
  std::map<std::string, bool> adapterReady;
};

// A banner size in density-independent pixels; `FullWidth` stands for the screen's width.
struct AdSize {
  static constexpr int FullWidth = -1;
  int width = 320;
  int height = 50;
};

enum class AdPosition { Top, Bottom };

// Events every ad of the network raises.
class AdEvents {
 public:
  virtual ~AdEvents() = default;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void(const AdValue&)> OnAdPaid;
};

// A banner on the screen. It stays there until Destroy, whoever holds the handle.
class BannerView : public AdEvents {
 public:
  ~BannerView() override = default;
  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;

  virtual void LoadAd(const AdRequest& request) = 0;
  // The height of the banner on the screen, in pixels.
  virtual float GetHeightInPixels() const = 0;
  virtual void Destroy() = 0;
};

// An interstitial or rewarded ad that has loaded; it can be shown once.
class FullScreenAd : public AdEvents {
 public:
  ~FullScreenAd() override = default;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `onReward` runs once the player has earned the reward, before the ad closes.
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

template <class Ad>
using AdLoadCallback =
    std::function<void(std::shared_ptr<Ad> ad, const std::optional<AdError>& error)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void(const InitializationStatus&)> completion) = 0;

  // The anchored adaptive banner size for a portrait screen `widthDp` wide (or FullWidth).
  virtual AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;

  // The completion receives the ad, or none and the reason.
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                AdLoadCallback<InterstitialAd> completion) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            AdLoadCallback<RewardedAd> completion) = 0;
};

}  // namespace cardorin
