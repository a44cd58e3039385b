/*
 * Words a notification status in lower case, as a literal the caller never frees.
 */
#include "NotificationScheduler.h"

namespace cardorin {

const char* NotificationStatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unavailable:
      return "unavailable";
    case NotificationStatus::Unknown:
      return "unknown";
    case NotificationStatus::Scheduled:
      return "scheduled";
    case NotificationStatus::Delivered:
      return "delivered";
  }
  // A value outside the enumerators reads like Unknown.
  return "unknown";
}

}  // namespace cardorin
