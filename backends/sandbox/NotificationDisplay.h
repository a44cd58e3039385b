#pragma once
// Where a notification shows once it is delivered, outside the game: the desktop's notification
// service when the game runs in a window. A run without one (headless) only logs deliveries.
#include "NotificationScheduler.h"

namespace cardorin {

class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  // Shows it now; false when nothing showed it (no notification service answered).
  virtual bool Show(const LocalNotification& notification) = 0;
};

}  // namespace cardorin
