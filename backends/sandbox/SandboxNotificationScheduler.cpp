/*
 * Simulates a phone's notification scheduler, with rows_ as the in-memory copy of the stored
 * notifications; a change to one is made to the other as well. Calls from the game load the
 * records first, then work on that copy. The watcher node is given DeliverDue and
 * SecondsToNextDue, and both rely on nextDue_, so code that adds, removes or delivers a row must
 * run FindNextDue afterwards. A channel has to be registered before anything is scheduled on it.
 */
#include "SandboxNotificationScheduler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "NotificationDisplay.h"
#include "NotificationPermissionSheet.h"
#include "NotificationWatcher.h"
#include "SandboxPermissionRequest.h"
#include "cardorin/Clock.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

constexpr char kDatabaseName[] = "notifications.sqlite";

std::string DatabasePath(const SandboxContext& c) {
  return c.files ? c.files->PersistentDataPath() + "/" + kDatabaseName : std::string();
}

}  // namespace

SandboxNotificationScheduler::SandboxNotificationScheduler(const SandboxContext& context)
    : context_(context), db_(context.log) {
  // The records wait for their first use, or for the first frame to be drawn.
  context_.scene.AfterFirstFrame([this] { Load(); });
  Node* watcher = Node::Create("Notification Scheduler");
  watcher->SetParent(context_.systemPanel);
  watcher->size = {0, 0};
  watcher->AddComponent<NotificationWatcher>([this] { DeliverDue(); },
                                             [this] { return SecondsToNextDue(); });
  watcher_ = watcher;
  DriverCommands()["notifications"] = [this](const std::string&) { return ListJson(); };
}

// The scene, and with it the watcher, ends before the services.
SandboxNotificationScheduler::~SandboxNotificationScheduler() = default;

// The flag goes up before the reads, so they happen once. A notification that fell due while the
// program was not running is still Scheduled here, and the next DeliverDue picks it up.
void SandboxNotificationScheduler::Load() {
  if (loaded_) return;
  loaded_ = true;
  db_.Open(DatabasePath(context_));
  for (StoredNotification& row : db_.Notifications()) rows_[row.id] = std::move(row);
  for (std::string& id : db_.ChannelIds()) channels_.insert(std::move(id));
  permission_ = db_.PermissionAnswer();
  FindNextDue();
}

void SandboxNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
  Load();
  channels_.insert(channel.id);
  db_.PutChannel(channel);
}

std::shared_ptr<NotificationPermissionRequest> SandboxNotificationScheduler::RequestPermission() {
  Load();
  // An answer already given settles the new request at once, with no sheet; any stored text but
  // "allowed" reads as Denied.
  if (permission_)
    return std::make_shared<SandboxPermissionRequest>(
        *permission_ == "allowed" ? PermissionStatus::Allowed : PermissionStatus::Denied);
  // Requests made while the sheet is open share one pending object, so a second sheet is not
  // opened.
  if (!pending_) {
    pending_ = std::make_shared<SandboxPermissionRequest>(PermissionStatus::RequestPending);
    sheet_ = NotificationPermissionSheet::Show(context_.systemPanel, context_.settings,
                                               [this](bool allowed) { Answer(allowed); });
  }
  return pending_;
}

void SandboxNotificationScheduler::Answer(bool allowed) {
  permission_ = allowed ? "allowed" : "denied";
  db_.SetPermissionAnswer(*permission_);
  context_.log.Info(std::string("Notifications: the user ") +
                    (allowed ? "allowed" : "did not allow") + " notifications");
  if (pending_) pending_->Answer(allowed);
  // Callers keep their own shared_ptr and still see the answer; later requests are settled from
  // permission_.
  pending_.reset();
}

NotificationStatus SandboxNotificationScheduler::Status(int32_t id) {
  Load();
  auto it = rows_.find(id);
  return it == rows_.end() ? NotificationStatus::Unknown : it->second.status;
}

// Also forgets a notification already delivered, whose status then reads Unknown. The rescan is
// needed because the cancelled row may have been the earliest.
void SandboxNotificationScheduler::Cancel(int32_t id) {
  Load();
  if (rows_.erase(id)) db_.Remove(id);
  FindNextDue();
}

void SandboxNotificationScheduler::Schedule(const LocalNotification& notification,
                                            const std::string& channel, int32_t id) {
  Load();
  // Channels loaded from earlier runs count too. On refusal, a row already held under this id
  // stays as it was.
  if (!channels_.count(channel)) {
    context_.log.Error("Notifications: id " + std::to_string(id) + " not scheduled: no channel \"" +
                       channel + "\" is registered");
    return;
  }
  StoredNotification row{id, channel, notification, NotificationStatus::Scheduled};
  // The row is stored before it is moved from. An id already in use is overwritten and becomes
  // Scheduled again, so a delivered notification can fire a second time.
  db_.Put(row);
  rows_[id] = std::move(row);
  FindNextDue();
}

// Like the phone's scheduler, an update is a new schedule under the same id.
void SandboxNotificationScheduler::Update(int32_t id, const LocalNotification& notification,
                                          const std::string& channel) {
  Schedule(notification, channel, id);
}

void SandboxNotificationScheduler::FindNextDue() {
  nextDue_.reset();
  for (const auto& [id, row] : rows_) {
    if (row.status != NotificationStatus::Scheduled) continue;
    // Fire times are compared in UTC, the scale DeliverDue uses for the current time.
    const DateTime utc = context_.clock.ToUtc(row.notification.fireTime);
    if (!nextDue_ || utc < *nextDue_) nextDue_ = utc;
  }
}

void SandboxNotificationScheduler::DeliverDue() {
  const DateTime now = context_.clock.UtcNow();
  if (!nextDue_ || now < *nextDue_) return;
  // The loop advances by hand because erasing invalidates the iterator; erase returns the next one
  // to continue from.
  for (auto it = rows_.begin(); it != rows_.end();) {
    StoredNotification& row = it->second;
    if (row.status != NotificationStatus::Scheduled ||
        context_.clock.ToUtc(row.notification.fireTime) > now) {
      ++it;
      continue;
    }
    const std::string id = std::to_string(row.id);
    // An unanswered permission is an empty optional, which does not equal "denied", so the
    // notification is still delivered.
    if (permission_ == "denied") {
      context_.log.Info("Notifications: id " + id + " not shown, notifications are not allowed");
      db_.Remove(row.id);
      it = rows_.erase(it);
      continue;
    }
    // Recorded as Delivered before it is shown, so a later run does not deliver it again.
    row.status = NotificationStatus::Delivered;
    db_.Put(row);
    context_.log.Info("Notification " + id + " delivered: " + row.notification.title + " | " +
                      row.notification.text);
    if (context_.display) context_.display->Show(row.notification);
    ++it;
  }
  FindNextDue();
}

// The cast to double comes before the division, so half of kTicksPerSecond left gives 0.5, not 0.
// An overdue time gives 0 instead of a negative wait.
double SandboxNotificationScheduler::SecondsToNextDue() const {
  if (!nextDue_) return Component::kNothingDue;
  const int64_t left = nextDue_->ticks - context_.clock.UtcNow().ticks;
  return std::max(0.0, static_cast<double>(left) / kTicksPerSecond);
}

// Entries come in ascending id order, as the map keeps them, and include delivered notifications.
std::string SandboxNotificationScheduler::ListJson() {
  Load();
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, row] : rows_) {
    const DateTime fire = row.notification.fireTime;
    list.push_back({{"id", id},
                    {"title", row.notification.title},
                    {"body", row.notification.text},
                    {"fire", ToStoredText(fire)},
                    {"fire_utc", ToIsoUtc(context_.clock.ToUtc(fire))},
                    {"status", NotificationStatusName(row.status)},
                    {"channel", row.channel}});
  }
  return nlohmann::json{{"notifications", list}}.dump();
}

}  // namespace cardorin
