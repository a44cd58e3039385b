#pragma once
// The game's wrapper around the advertising network (the bottom banner and the interstitial)
// and the user-consent service. The scene provides it on a node of its own; the controller
// starts it once with a callback that learns the first banner's height in pixels.
#include <functional>
#include <memory>
#include <optional>

#include "AdNetwork.h"
#include "ConsentService.h"
#include "cardorin/Component.h"

namespace cardorin {

class BannerAds : public Component {
 public:
  using Action = std::function<void()>;
  using HeightCallback = std::function<void(float bannerHeightPixels)>;

  // Consent flow and ads, both started at once; `callback` gets the first banner's height.
  void InitAds(HeightCallback callback);
  void ShowPrivacyOptionsForm();
  bool IsConsentFormAvailable() const;
  bool IsPrivacyOptionRequired() const;
  void RequestBanner();
  void RequestAndLoadInterstitialAd();
  // `callback` runs when the break is over: the ad has closed or failed, or none was ready.
  void ShowInterstitial(Action callback);
  bool IsInterstitialLoaded() const;
  // An adaptive banner is made for the screen's width: a changed screen gets a new one, whose
  // height goes to the callback again once it loads.
  void OnScreenResized() override;

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitialAd;

 private:
  void OnConsentInfoUpdated(const std::optional<FormError>& error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error);
  void OnShowForm(const std::optional<FormError>& error);
  void OnLoadPrivacyOptionsForm(std::shared_ptr<ConsentForm> form,
                                const std::optional<FormError>& error);
  // Initialises the advertising network, then asks for a banner and an interstitial.
  void InitializeAdNetwork();
  void OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad);
  void EndInterstitial();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const AdError& error);
  void HandleAdOpened();
  void HandleAdClosed();

  Action callbackInterstitial_;
  HeightCallback callbackInit_;
  HeightCallback heightListener_;  // the callback InitAds was given, for the banners after it
  std::shared_ptr<ConsentForm> consentForm_;
};

}  // namespace cardorin
