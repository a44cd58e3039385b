/*
 * Drives two chains of asynchronous answers, consent and ads, that meet in InitializeAdNetwork: a
 * consent or privacy form closed without error leads back to it, and its answer requests both ads
 * again. The banner reports its height through a one-shot callback that a screen resize arms
 * again. The interstitial holds the game's callback until the ad has closed or failed, then loads
 * its successor. Callbacks that reach back into the component hold a Ref and test it first, since
 * an answer may come after the component is gone.
 */
#include "BannerAds.h"

#include <string>
#include <utility>
#include <vector>

#include "Sdk.h"
#include "cardorin/Log.h"
#include "cardorin/Object.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

// The publisher's account values.
constexpr const char* kBannerAdUnitId = "cardorin-banner-0001";
constexpr const char* kInterstitialAdUnitId = "cardorin-interstitial-0001";
const std::vector<std::string> kConsentTestDeviceHashedIds = {
    "5A1C0E8B7F3D4A2E9B6C1D0F8E7A6B5C", "0B9E3F1A7C5D2E8B4A6C9D1E0F7A3B2C",
    "E4D2C0B8A6F1E3D5C7B9A0F2E4D6C8B1", "7F6E5D4C3B2A1908F7E6D5C4B3A29180"};
const std::vector<std::string> kAdTestDeviceIds = {
    "2077ef9a63d2b398840261c8221a0c9b", "6f2a1e0c9b8d7e6f5a4b3c2d1e0f9a8b",
    "a1b2c3d4e5f60718293a4b5c6d7e8f90", "0f1e2d3c4b5a69788796a5b4c3d2e1f0",
    "9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b"};

// Looked up on each call instead of being kept, because the backend replaces the SDKs around a
// run.
AdNetwork& Ads() {
  return GetSdk().ads();
}
ConsentService& Consent() {
  return GetSdk().consent();
}

void LogError(const FormError& error) {
  GetPlatform().log().Error(error.message);
}

}  // namespace

void BannerAds::InitAds(HeightCallback callback) {
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.debugGeography = DebugGeography::EEA;
  request.consentDebugSettings.testDeviceHashedIds = kConsentTestDeviceHashedIds;
  Ref<BannerAds> self(this);
  Consent().Update(request, [self](const std::optional<FormError>& error) {
    if (self) self->OnConsentInfoUpdated(error);
  });

  // The ad handlers below change the component's fields without a lock, so their events have to
  // arrive on the main thread.
  Ads().SetRaiseAdEventsOnMainThread(true);
  RequestConfiguration configuration;
  configuration.sameAppKeyEnabled = false;
  configuration.testDeviceIds = kAdTestDeviceIds;
  Ads().SetRequestConfiguration(configuration);
  // Copied first, then moved: heightListener_ keeps the callback for later resizes, while
  // callbackInit_ is emptied by the first banner that loads. Both are set before the network
  // starts, so that banner finds them.
  heightListener_ = callback;
  callbackInit_ = std::move(callback);
  InitializeAdNetwork();
}

// May run more than once in a run: from InitAds, and again after a form is closed, so that new ads
// are requested once the user has answered.
void BannerAds::InitializeAdNetwork() {
  Ref<BannerAds> self(this);
  Ads().Initialize([self](const InitializationStatus&) {
    if (!self) return;
    self->RequestBanner();
    self->RequestAndLoadInterstitialAd();
  });
}

// ---- Consent ----

void BannerAds::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  // An error ends only the consent chain; the ads that InitAds started go on.
  if (error) return LogError(*error);
  if (IsConsentFormAvailable()) LoadConsentForm();
}

void BannerAds::LoadConsentForm() {
  Ref<BannerAds> self(this);
  Consent().LoadConsentForm(
      [self](std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
      });
}

void BannerAds::OnLoadConsentForm(std::shared_ptr<ConsentForm> form,
                                  const std::optional<FormError>& error) {
  if (error) return LogError(*error);
  // Kept in a member so the form stays alive while it is on screen. With any status but Required
  // there is nothing to ask, and the form is not shown.
  consentForm_ = std::move(form);
  if (!consentForm_ || Consent().GetConsentStatus() != ConsentStatus::Required) return;
  Ref<BannerAds> self(this);
  consentForm_->Show([self](const std::optional<FormError>& dismissError) {
    if (self) self->OnShowForm(dismissError);
  });
}

void BannerAds::OnShowForm(const std::optional<FormError>& error) {
  if (error) return LogError(*error);
  InitializeAdNetwork();
}

void BannerAds::ShowPrivacyOptionsForm() {
  Ref<BannerAds> self(this);
  Consent().LoadConsentForm(
      [self](std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error) {
        if (self) self->OnLoadPrivacyOptionsForm(std::move(form), error);
      });
}

// The loaded form itself is not used: loading serves as a check for errors, and the consent
// service then shows the options through its own call.
void BannerAds::OnLoadPrivacyOptionsForm(std::shared_ptr<ConsentForm>,
                                         const std::optional<FormError>& error) {
  if (error) return LogError(*error);
  Ref<BannerAds> self(this);
  Consent().ShowPrivacyOptionsForm([self](const std::optional<FormError>& dismissError) {
    if (self && !dismissError) self->InitializeAdNetwork();
  });
}

bool BannerAds::IsConsentFormAvailable() const {
  return Consent().IsConsentFormAvailable();
}

bool BannerAds::IsPrivacyOptionRequired() const {
  return Consent().GetPrivacyOptionsRequirementStatus() ==
         PrivacyOptionsRequirementStatus::Required;
}

// ---- Banner ----

void BannerAds::RequestBanner() {
  const AdSize size = Ads().PortraitAnchoredAdaptiveBannerSize(AdSize::FullWidth);
  bannerView = Ads().CreateBannerView(kBannerAdUnitId, size, AdPosition::Bottom);
  if (!bannerView) return;
  Ref<BannerAds> self(this);
  // The handlers are attached before LoadAd, so no answer to the load can be missed.
  bannerView->OnBannerAdLoaded = [self] {
    if (self) self->HandleAdLoaded();
  };
  bannerView->OnBannerAdLoadFailed = [self](const AdError& error) {
    if (self) self->HandleAdFailedToLoad(error);
  };
  bannerView->OnAdFullScreenContentOpened = [self] {
    if (self) self->HandleAdOpened();
  };
  bannerView->OnAdFullScreenContentClosed = [self] {
    if (self) self->HandleAdClosed();
  };
  bannerView->LoadAd(AdRequest{});
}

void BannerAds::HandleAdLoaded() {
  // Taken before the call, so only the first banner of the run reports its height.
  HeightCallback callback = std::exchange(callbackInit_, nullptr);
  if (callback && bannerView) callback(bannerView->GetHeightInPixels());
}

void BannerAds::OnScreenResized() {
  // Without a banner there is nothing to replace; the first request measures the screen when it is
  // made.
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView = nullptr;
  // Arms the one-shot again. If the first banner reported 150 pixels, callbackInit_ has been empty
  // since; with the listener copied back, a new banner that loads at 168 pixels reports 168.
  callbackInit_ = heightListener_;
  RequestBanner();
}

void BannerAds::HandleAdFailedToLoad(const AdError&) {}
void BannerAds::HandleAdOpened() {}
void BannerAds::HandleAdClosed() {}

// ---- Interstitial ----

void BannerAds::RequestAndLoadInterstitialAd() {
  // The old ad is dropped before the new one is asked for, so IsInterstitialLoaded is false until
  // the answer arrives.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd = nullptr;
  }
  Ref<BannerAds> self(this);
  Ads().LoadInterstitial(
      kInterstitialAdUnitId, AdRequest{},
      [self](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
        // A failed load leaves interstitialAd null.
        if (self && ad && !error) self->OnInterstitialLoaded(std::move(ad));
      });
}

void BannerAds::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad) {
  interstitialAd = std::move(ad);
  Ref<BannerAds> self(this);
  // Closing and failing to show end the break the same way, so the game gets its callback in both
  // cases.
  interstitialAd->OnAdFullScreenContentClosed = [self] {
    if (self) self->EndInterstitial();
  };
  interstitialAd->OnAdFullScreenContentFailed = [self](const AdError&) {
    if (self) self->EndInterstitial();
  };
  interstitialAd->OnAdFullScreenContentOpened = [] {};
  interstitialAd->OnAdImpressionRecorded = [] {};
  interstitialAd->OnAdClicked = [] {};
  interstitialAd->OnAdPaid = [](const AdValue& value) {
    GetPlatform().log().Debug("Interstitial ad received a paid event. (currency: " +
                              value.currencyCode + ", value: " + std::to_string(value.value));
  };
}

void BannerAds::EndInterstitial() {
  // Taken out of the member before it is called, so a second closing event finds nothing to run.
  // The explicit null is needed because a moved-from std::function has an unspecified value.
  Action callback = std::move(callbackInterstitial_);
  callbackInterstitial_ = nullptr;
  if (callback) callback();
  RequestAndLoadInterstitialAd();
}

void BannerAds::ShowInterstitial(Action callback) {
  callbackInterstitial_ = nullptr;
  if (interstitialAd && interstitialAd->CanShowAd()) {
    // Stored before Show, so that a failure reported during the call already finds it.
    callbackInterstitial_ = std::move(callback);
    interstitialAd->Show();
    return;
  }
  // No ad means no break: the caller goes on at once, and an ad is requested for the next time.
  if (callback) callback();
  RequestAndLoadInterstitialAd();
  GetPlatform().log().Info("Interstitial is not ready yet.");
}

bool BannerAds::IsInterstitialLoaded() const {
  return interstitialAd && interstitialAd->CanShowAd();
}

}  // namespace cardorin
