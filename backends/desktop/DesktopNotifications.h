#pragma once
// Delivered notifications as desktop notifications, through libnotify (the freedesktop
// notification protocol over the session's D-Bus), with the game's icon. Where no notification
// service answers, it says so once in the log and the delivery stays a log line.
#include <memory>
#include <optional>
#include <string>

#include "NotificationDisplay.h"

namespace cardorin {

class Log;

class DesktopNotifications : public NotificationDisplay {
 public:
  // `resourcesDir` holds the notification icons ("icon_1.png", "icon_0.png").
  DesktopNotifications(std::string resourcesDir, Log* log);
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  bool Show(const LocalNotification& notification) override;

 private:
  // The icon file of the notification: its large icon, else its small one, else none.
  std::string IconFile(const LocalNotification& notification) const;
  // Whether the service parses bodies as markup, asked once it answers.
  bool ReadsBodyAsMarkup();

  std::string resourcesDir_;
  Log* log_;
  bool initialized_ = false;
  bool warned_ = false;
  std::optional<bool> markup_;
};

// The window's notification display: libnotify on a desktop (DeferredNotifications), the page's
// Notification API in a browser (the build links one of them).
std::unique_ptr<NotificationDisplay> MakeWindowNotifications(std::string resourcesDir, Log* log);

}  // namespace cardorin
