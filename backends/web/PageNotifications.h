#pragma once
// Delivered notifications shown through the browser's Notification API with the app's icon,
// when the player has allowed the site to notify; otherwise the delivery stays a log line.
// (Notifications while the page is closed would need a push server, which the game has not.)
#include "NotificationDisplay.h"

namespace cardorin {

class Log;

class PageNotifications : public NotificationDisplay {
 public:
  explicit PageNotifications(Log* log) : log_(log) {}
  bool Show(const LocalNotification& notification) override;

 private:
  Log* log_;
  bool warned_ = false;
};

}  // namespace cardorin
