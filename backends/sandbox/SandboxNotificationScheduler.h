#pragma once
// The stand-in for the phone's local-notification scheduler. It keeps its channels,
// notifications and the permission answer in SQLite in the data folder, so they survive a
// restart; a notification whose fire time passes is delivered (a line in the log) and reads
// Delivered from then on. The permission prompt is a sheet under SystemPanel, answered as the
// `notifications_permission` setting says. Adds the driver's `notifications` command.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "NotificationDatabase.h"
#include "NotificationScheduler.h"
#include "SandboxServices.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
class SandboxPermissionRequest;

class SandboxNotificationScheduler : public NotificationScheduler {
 public:
  explicit SandboxNotificationScheduler(const SandboxContext& context);
  ~SandboxNotificationScheduler() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  std::shared_ptr<NotificationPermissionRequest> RequestPermission() override;
  NotificationStatus Status(int32_t id) override;
  void Cancel(int32_t id) override;
  void Schedule(const LocalNotification& notification, const std::string& channel,
                int32_t id) override;
  void Update(int32_t id, const LocalNotification& notification,
              const std::string& channel) override;

  // Shows every waiting notification whose fire time has come (run once a frame); none before
  // the records are read.
  void DeliverDue();
  // Seconds until the earliest waiting notification falls due.
  double SecondsToNextDue() const;
  // {"notifications": [{"id", "title", "body", "fire", "fire_utc", "status", "channel"}]}
  std::string ListJson();

 private:
  // Reads the records, the first time any call needs them.
  void Load();
  void Answer(bool allowed);
  // Finds the earliest fire time still waiting, so a frame with nothing due costs one compare.
  void FindNextDue();

  SandboxContext context_;
  NotificationDatabase db_;
  bool loaded_ = false;
  std::map<int32_t, StoredNotification> rows_;
  std::set<std::string> channels_;
  std::optional<std::string> permission_;  // "allowed" or "denied" once answered
  std::optional<DateTime> nextDue_;        // UTC
  std::shared_ptr<SandboxPermissionRequest> pending_;
  Ref<Node> watcher_;
  Ref<Node> sheet_;
};

}  // namespace cardorin
