#pragma once
// The window's notification display, made at the first delivery: libnotify and the GLib stack
// under it live in a module of their own (libcardorin_notify.so, see ProgramModule.h), so a
// start that shows no notification never loads them. Where the module cannot be loaded it says
// so once, and deliveries stay log lines.
#include <memory>
#include <string>

#include "NotificationDisplay.h"

namespace cardorin {

class Log;

class DeferredNotifications : public NotificationDisplay {
 public:
  DeferredNotifications(std::string resourcesDir, Log* log);
  ~DeferredNotifications() override;

  bool Show(const LocalNotification& notification) override;

 private:
  std::string resourcesDir_;
  Log* log_;
  bool tried_ = false;
  std::unique_ptr<NotificationDisplay> display_;
};

}  // namespace cardorin
