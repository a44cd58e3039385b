/*
 * Builds and owns one set of simulated phone services, and lends them to the Sdk through Fill
 * while ownership stays here.
 */
#include "SandboxServices.h"

#include "AdRequestRecord.h"
#include "SandboxAdNetwork.h"
#include "SandboxConsentService.h"
#include "SandboxGameServices.h"
#include "SandboxNotificationScheduler.h"
#include "SandboxStore.h"
#include "SandboxVideoAdNetwork.h"
#include "Sdk.h"

namespace cardorin {

// Members are built in the order the class declares them: context_ first, because services are
// given the member and may refer to it, and adRequests_ before the three services that share it.
SandboxServices::SandboxServices(const SandboxContext& context)
    : context_(context),
      notifications_(std::make_unique<SandboxNotificationScheduler>(context)),
      store_(std::make_unique<SandboxStore>(context_)),
      games_(std::make_unique<SandboxGameServices>(context_)),
      adRequests_(std::make_unique<AdRequestRecord>()),
      ads_(std::make_unique<SandboxAdNetwork>(context_, *adRequests_)),
      consent_(std::make_unique<SandboxConsentService>(context_, *adRequests_)),
      videoAds_(std::make_unique<SandboxVideoAdNetwork>(context_, *adRequests_)) {}

// Defined here because the header only forward-declares the types that the unique_ptr members
// delete.
SandboxServices::~SandboxServices() = default;

void SandboxServices::Fill(Sdk& sdk) {
  sdk.SetNotifications(*notifications_);
  sdk.SetPurchases(*store_);
  sdk.SetGameServices(*games_);
  sdk.SetAds(*ads_);
  sdk.SetConsent(*consent_);
  sdk.SetVideoAds(*videoAds_);
}

}  // namespace cardorin
