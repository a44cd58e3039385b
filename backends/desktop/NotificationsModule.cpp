// The entry of the notification module (libcardorin_notify.so), which DeferredNotifications
// loads at the first delivery: the program itself links no libnotify.
#include "DesktopNotifications.h"

extern "C" __attribute__((visibility("default"))) cardorin::NotificationDisplay*
CardorinMakeDesktopNotifications(const char* resourcesDir, cardorin::Log* log) {
  return new cardorin::DesktopNotifications(resourcesDir, log);
}
