#pragma once
// The sandbox scheduler's records in SQLite: its channels, its notifications by id, and the
// user's answer to the permission prompt. Every write is committed when the call returns, so the
// records survive the app being killed. Only bound parameters touch the data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NotificationScheduler.h"

struct sqlite3;

namespace cardorin {

class Log;

struct StoredNotification {
  int32_t id = 0;
  std::string channel;
  LocalNotification notification;
  NotificationStatus status = NotificationStatus::Scheduled;
};

class NotificationDatabase {
 public:
  explicit NotificationDatabase(Log& log) : log_(log) {}
  ~NotificationDatabase();
  NotificationDatabase(const NotificationDatabase&) = delete;
  NotificationDatabase& operator=(const NotificationDatabase&) = delete;

  // Opens or creates the file; a damaged one (or anything but a regular file at the path) is
  // moved aside as `<path>.corrupt-<n>` and a new one started. An empty path, or a file that
  // cannot be opened at all, keeps the records in memory for this run only.
  void Open(const std::string& path);
  bool persistent() const { return persistent_; }

  // Every well-formed row; a row that is not is logged and left out.
  std::vector<StoredNotification> Notifications();
  void Put(const StoredNotification& row);
  void Remove(int32_t id);

  void PutChannel(const NotificationChannel& channel);
  std::vector<std::string> ChannelIds();

  // "allowed" or "denied"; nullopt before the user has answered.
  std::optional<std::string> PermissionAnswer();
  void SetPermissionAnswer(const std::string& answer);

 private:
  bool MoveAside(const std::string& path);
  std::string Message() const;

  Log& log_;
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
};

}  // namespace cardorin
