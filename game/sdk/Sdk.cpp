/*
 * Gives the game one Sdk object whose six services work from the start by doing nothing. The
 * constructor points each service at a shared do-nothing object, so calls made on a platform
 * without that service have somewhere to land. Most of these objects drop the callbacks they are
 * given, so code that waits for an answer from them gets none; showing a video ad is the exception
 * and reports failure.
 */
#include "Sdk.h"

#include <memory>

#include "AdNetwork.h"
#include "ConsentService.h"
#include "GameServices.h"
#include "NotificationScheduler.h"
#include "PurchaseService.h"
#include "VideoAdNetwork.h"

namespace cardorin {
namespace {

// Raises neither the loaded nor the failed handler, and its height of 0 takes no room in a layout
// that adds it up.
class NoBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  float GetHeightInPixels() const override { return 0; }
  void Destroy() override {}
};

// Initialisation and load completions are dropped without being called, with neither an ad nor an
// error.
class NoAdNetwork final : public AdNetwork {
 public:
  void SetRaiseAdEventsOnMainThread(bool) override {}
  void SetRequestConfiguration(const RequestConfiguration&) override {}
  void Initialize(std::function<void(const InitializationStatus&)>) override {}
  // The empty braces yield AdSize's own defaults, 320 by 50, whatever width was asked for.
  AdSize PortraitAnchoredAdaptiveBannerSize(int) const override { return {}; }
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
    // A real object instead of null, so the caller can set handlers and call the banner without a
    // check.
    return std::make_shared<NoBanner>();
  }
  void LoadInterstitial(const std::string&, const AdRequest&,
                        AdLoadCallback<InterstitialAd>) override {}
  void LoadRewarded(const std::string&, const AdRequest&, AdLoadCallback<RewardedAd>) override {}
};

// The status stays Unknown, never NotRequired, and no completion runs, so a flow that continues
// only from a completion stops here.
class NoConsent final : public ConsentService {
 public:
  void Update(const ConsentRequestParameters&, FormCompletion) override {}
  bool IsConsentFormAvailable() const override { return false; }
  ConsentStatus GetConsentStatus() const override { return ConsentStatus::Unknown; }
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override {
    return PrivacyOptionsRequirementStatus::Unknown;
  }
  void LoadConsentForm(ConsentFormCallback) override {}
  void ShowPrivacyOptionsForm(FormCompletion) override {}
};

// Never initialises or loads; a view asked for fails at once, so whoever waits for its end
// goes on.
class NoVideoAds final : public VideoAdNetwork {
 public:
  void Initialize(const std::string&, bool, VideoAdsInitializationListener*) override {}
  bool IsInitialized() const override { return false; }
  void Load(const std::string&, VideoAdsLoadListener*) override {}
  void Show(const std::string& placementId, VideoAdsShowListener* listener) override {
    // The listener is called from inside Show, before it returns, so the caller's state must be
    // ready before the call.
    if (listener)
      listener->OnVideoAdsShowFailure(placementId, VideoAdsShowError::NotInitialized,
                                      "this platform has no video ads");
  }
};

// Reports itself ready so nothing waits on it, and then never reaches the listener.
class NoStore final : public PurchaseService {
 public:
  bool ServicesInitialized() const override { return true; }
  void Initialize(StoreListener*, const ConfigurationBuilder&) override {}
  void RemoveListener(StoreListener*) override {}
};

// Sign-in and score callbacks are dropped, so the caller hears neither success nor failure.
class NoGameServices final : public GameServices {
 public:
  void Authenticate(SignInInteractivity, std::function<void(SignInStatus)>) override {}
  bool IsAuthenticated() const override { return false; }
  void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {}
  void ShowLeaderboardUI(const std::string&) override {}
};

class NoNotifications final : public NotificationScheduler {
 public:
  void RegisterChannel(const NotificationChannel&) override {}
  // There is no request to poll, so the result must be tested for null before its Status is read.
  std::shared_ptr<NotificationPermissionRequest> RequestPermission() override { return nullptr; }
  // Holds for each id, even just after Schedule, and differs from the Unknown that a cancelled id
  // reads.
  NotificationStatus Status(int32_t) override { return NotificationStatus::Unavailable; }
  void Cancel(int32_t) override {}
  void Schedule(const LocalNotification&, const std::string&, int32_t) override {}
  void Update(int32_t, const LocalNotification&, const std::string&) override {}
};

// Makes one object per service type, on first use, and returns a reference to it; despite the
// name, the result is never a null pointer.
template <class Service>
Service& Null() {
  static Service service;
  return service;
}

}  // namespace

// The objects pointed to are function-local statics, so the Sdk does not own them and must not
// delete them.
Sdk::Sdk()
    : ads_(&Null<NoAdNetwork>()),
      consent_(&Null<NoConsent>()),
      videoAds_(&Null<NoVideoAds>()),
      purchases_(&Null<NoStore>()),
      gameServices_(&Null<NoGameServices>()),
      notifications_(&Null<NoNotifications>()) {}

// Built on the first call and shared by all callers. The do-nothing services are finished before
// the Sdk that points to them, so at exit they are destroyed after it.
Sdk& GetSdk() {
  static Sdk sdk;
  return sdk;
}

}  // namespace cardorin
