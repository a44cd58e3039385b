#include "SandboxServices.h"

#include "Platform.h"
#include "SandboxNotificationScheduler.h"

namespace cardorin {

SandboxServices::SandboxServices(const SandboxContext& context)
    : context_(context), notifications_(std::make_unique<SandboxNotificationScheduler>(context)) {}

SandboxServices::~SandboxServices() = default;

void SandboxServices::Fill(Platform& platform) {
  platform.notifications = notifications_.get();
}

}  // namespace cardorin
