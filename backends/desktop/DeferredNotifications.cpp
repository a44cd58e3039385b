/*
 * Loads the notification module at the first Show and forwards that and later notifications to the
 * display it makes; without a display, Show returns false.
 */
#include "DeferredNotifications.h"

#include "DesktopNotifications.h"
#include "ProgramModule.h"
#include "cardorin/Log.h"

namespace cardorin {

using MakeNotificationsEntry = NotificationDisplay* (*)(const char* resourcesDir, Log* log);

DeferredNotifications::DeferredNotifications(std::string resourcesDir, Log* log)
    : resourcesDir_(std::move(resourcesDir)), log_(log) {}

DeferredNotifications::~DeferredNotifications() = default;

bool DeferredNotifications::Show(const LocalNotification& notification) {
  if (!tried_) {
    // Set before the load, so a failure is neither retried nor logged again.
    tried_ = true;
    std::string error;
    // The entry is found by name and cast unchecked, so the module's function must keep the
    // signature of MakeNotificationsEntry; display_ owns what it returns.
    if (void* entry = LoadModuleEntry("notify", "CardorinMakeDesktopNotifications", error))
      display_.reset(reinterpret_cast<MakeNotificationsEntry>(entry)(resourcesDir_.c_str(), log_));
    else if (log_)
      log_->Warning("Notifications: the desktop notifications cannot be loaded (" + error +
                    "); delivered notifications are only logged");
  }
  return display_ && display_->Show(notification);
}

std::unique_ptr<NotificationDisplay> MakeWindowNotifications(std::string resourcesDir, Log* log) {
  return std::make_unique<DeferredNotifications>(std::move(resourcesDir), log);
}

}  // namespace cardorin
