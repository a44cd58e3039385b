/*
 * Creates the sandbox's notification, purchase and game services from one context and lends them
 * to the platform as raw pointers; this object keeps ownership, so it must outlive their use.
 */
#include "SandboxServices.h"

#include "Platform.h"
#include "SandboxGameServices.h"
#include "SandboxNotificationScheduler.h"
#include "SandboxStore.h"

namespace cardorin {

SandboxServices::SandboxServices(const SandboxContext& context)
    : context_(context),
      notifications_(std::make_unique<SandboxNotificationScheduler>(context)),
      store_(std::make_unique<SandboxStore>(context_)),
      games_(std::make_unique<SandboxGameServices>(context_)) {}

SandboxServices::~SandboxServices() = default;

void SandboxServices::Fill(Platform& platform) {
  platform.notifications = notifications_.get();
  platform.purchases = store_.get();
  platform.gameServices = games_.get();
}

}  // namespace cardorin
