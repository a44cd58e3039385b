#pragma once
// The phone SDKs the game reaches (ads, consent, video ads, store, game services,
// notifications), handed over by the backend with the platform. Every one is a reference that is
// never null: an SDK the backend does not have is its null object, which never answers a request
// (no ad loads, no sign-in completes, no notification is kept), as a phone without it would.
namespace cardorin {

class AdNetwork;
class ConsentService;
class VideoAdNetwork;
class PurchaseService;
class GameServices;
class NotificationScheduler;

class Sdk {
 public:
  Sdk();

  AdNetwork& ads() const { return *ads_; }
  ConsentService& consent() const { return *consent_; }
  VideoAdNetwork& videoAds() const { return *videoAds_; }
  PurchaseService& purchases() const { return *purchases_; }
  GameServices& gameServices() const { return *gameServices_; }
  NotificationScheduler& notifications() const { return *notifications_; }

  // Each must outlive the run.
  void SetAds(AdNetwork& ads) { ads_ = &ads; }
  void SetConsent(ConsentService& consent) { consent_ = &consent; }
  void SetVideoAds(VideoAdNetwork& videoAds) { videoAds_ = &videoAds; }
  void SetPurchases(PurchaseService& purchases) { purchases_ = &purchases; }
  void SetGameServices(GameServices& gameServices) { gameServices_ = &gameServices; }
  void SetNotifications(NotificationScheduler& notifications) { notifications_ = &notifications; }

 private:
  AdNetwork* ads_;
  ConsentService* consent_;
  VideoAdNetwork* videoAds_;
  PurchaseService* purchases_;
  GameServices* gameServices_;
  NotificationScheduler* notifications_;
};

// The SDKs of this run; set by the backend before the scene loads, and back to the null ones
// (`GetSdk() = Sdk{}`) when the run ends.
Sdk& GetSdk();

}  // namespace cardorin
