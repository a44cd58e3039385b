#pragma once
// The device's local-notification scheduler: channels, the permission prompt, and notifications
// scheduled by explicit id. What it holds outlives the run; the status of an id is the only
// record the game has of what it scheduled.
#include <cstdint>
#include <memory>
#include <string>

#include "cardorin/DateTime.h"

namespace cardorin {

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

// How urgently a channel's notifications are shown.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;  // the device's local wall-clock time
};

enum class PermissionStatus { RequestPending, Allowed, Denied };

// One ask for the permission to notify; reads RequestPending until the user or the system
// answers.
class NotificationPermissionRequest {
 public:
  virtual ~NotificationPermissionRequest() = default;
  virtual PermissionStatus Status() const = 0;
};

class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Asks the user when the platform requires it; an earlier answer is given back at once.
  virtual std::shared_ptr<NotificationPermissionRequest> RequestPermission() = 0;
  virtual NotificationStatus Status(int32_t id) = 0;
  // Drops a waiting notification or removes a shown one; the id reads Unknown afterwards.
  virtual void Cancel(int32_t id) = 0;
  // Schedules under `id`, replacing whatever the id held.
  virtual void Schedule(const LocalNotification& notification, const std::string& channel,
                        int32_t id) = 0;
  // Moves the waiting notification of `id` to these texts and fire time.
  virtual void Update(int32_t id, const LocalNotification& notification,
                      const std::string& channel) = 0;
};

const char* NotificationStatusName(NotificationStatus status);

}  // namespace cardorin
