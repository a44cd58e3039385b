/*
 * Passes each notification to the page and returns whether it was shown, logging the first failure
 * only.
 */
#include "PageNotifications.h"

#include "DesktopNotifications.h"
#include "PageCalls.h"
#include "cardorin/Log.h"

namespace cardorin {

bool PageNotifications::Show(const LocalNotification& notification) {
  if (cardorin_notify(notification.title.c_str(), notification.text.c_str())) return true;
  // Later failures still return false, but without repeating the line.
  if (!warned_ && log_) {
    warned_ = true;
    log_->Info(
        "Notifications: the browser has not allowed this site to notify; deliveries stay "
        "in the log");
  }
  return false;
}

std::unique_ptr<NotificationDisplay> MakeWindowNotifications(std::string, Log* log) {
  return std::make_unique<PageNotifications>(log);
}

}  // namespace cardorin
