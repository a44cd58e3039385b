/*
 * Keeps channels, notifications and the permission answer in three SQLite tables. Open comes first
 * and leaves a connection in db_, to the file or else to memory; after that each call prepares,
 * binds and steps one short-lived Statement. A failed write is logged and not returned, and a
 * failed read gives an empty or shorter result. Rows are checked as they are read, because a file
 * from an earlier run may hold values this code did not write.
 */
#include "NotificationDatabase.h"

#include <sqlite3.h>

#include "FileIo.h"
#include "SqliteFile.h"
#include "cardorin/Log.h"

namespace cardorin {
namespace {

// Runs at every open, hence IF NOT EXISTS. The CHECK on `only` limits the permission table to a
// single row. SQLite treats the column types as preferences, so a TEXT column can still hold a
// blob, and the readers test the type of each value.
constexpr char kSetup[] =
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
    "  description TEXT NOT NULL, importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY NOT NULL, "
    "  channel TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL, "
    "  large_icon TEXT NOT NULL, fire INTEGER NOT NULL, status TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS permission (only INTEGER PRIMARY KEY CHECK (only = 1), "
    "  answer TEXT NOT NULL);";
// One prepared statement, finalized however its use ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // With no database or a failed prepare s_ stays null; then Bind returns false and Step gives
    // SQLITE_ERROR, so callers need no check of their own.
    if (db && sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  // Finalizing a null statement does nothing.
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return s_ != nullptr; }
  // The length is passed along, so text with zero bytes inside is stored whole. SQLITE_TRANSIENT
  // makes SQLite take its own copy, which Put needs for the temporary string it binds as the
  // status.
  bool Bind(int index, const std::string& text) {
    return ok() && sqlite3_bind_text(s_, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
  }
  bool Bind(int index, int64_t value) {
    return ok() && sqlite3_bind_int64(s_, index, value) == SQLITE_OK;
  }
  int Step() { return ok() ? sqlite3_step(s_) : SQLITE_ERROR; }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

std::optional<std::string> TextColumn(sqlite3_stmt* s, int column) {
  // The type has to be asked before sqlite3_column_text, which converts a number to text and would
  // hide that the value was of the wrong type.
  if (sqlite3_column_type(s, column) != SQLITE_TEXT) return std::nullopt;
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // Asked after sqlite3_column_text, so that the byte count belongs to the UTF-8 text just
  // fetched.
  return std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// These names have to match what NotificationStatusName gives Put to store; a row with any other
// name is left out by Notifications.
std::optional<NotificationStatus> StatusFromName(const std::string& name) {
  if (name == "scheduled") return NotificationStatus::Scheduled;
  if (name == "delivered") return NotificationStatus::Delivered;
  return std::nullopt;
}

}  // namespace

NotificationDatabase::~NotificationDatabase() {
  sqlite3_close_v2(db_);
}

// Tries the file, then once more with a fresh one if it was damaged and could be moved away, and
// last a database in memory. Only success with the file sets persistent_.
void NotificationDatabase::Open(const std::string& path) {
  std::string error;
  if (!path.empty()) {
    SqliteOpenResult result = OpenSqliteFile(path, kSetup, db_, error);
    if (result == SqliteOpenResult::Damaged) {
      log_.Warning("Notifications: the records at " + path + " cannot be used (" + error + ")");
      if (MoveAside(path)) result = OpenSqliteFile(path, kSetup, db_, error);
    }
    if (result == SqliteOpenResult::Ok) {
      persistent_ = true;
      return;
    }
    log_.Error("Notifications: kept in memory for this run only (" + error + ")");
  }
  // Reached with an empty path or when the file failed; what is stored here is gone once the
  // connection closes.
  if (OpenSqliteFile(":memory:", kSetup, db_, error) != SqliteOpenResult::Ok)
    log_.Error("Notifications: no records at all (" + error + ")");
}

bool NotificationDatabase::MoveAside(const std::string& path) {
  std::string error;
  // If no new name can be had, Open does not retry the path and goes on to memory.
  const std::optional<std::string> aside = MoveAsideNumbered(path, error);
  if (!aside) {
    log_.Error("Notifications: cannot move " + path + " aside: " + error);
    return false;
  }
  log_.Warning("Notifications: kept the old records as " + *aside + " and started new ones");
  return true;
}

std::vector<StoredNotification> NotificationDatabase::Notifications() {
  std::vector<StoredNotification> rows;
  Statement s(db_,
              "SELECT id, channel, title, text, small_icon, large_icon, fire, status "
              "FROM notifications ORDER BY id");
  while (s.Step() == SQLITE_ROW) {
    sqlite3_stmt* r = s.get();
    StoredNotification row;
    row.id = sqlite3_column_int(r, 0);
    auto channel = TextColumn(r, 1), title = TextColumn(r, 2), text = TextColumn(r, 3),
         small = TextColumn(r, 4), large = TextColumn(r, 5), status = TextColumn(r, 7);
    auto parsed = status ? StatusFromName(*status) : std::nullopt;
    // The id was read as 32 bits, so comparing it with the 64-bit value catches one that does not
    // fit: 4294967297 would read as 1 and pass for another notification. `fire` is tested as an
    // integer because SQLite would otherwise turn text or null into a number.
    if (!channel || !title || !text || !small || !large || !parsed ||
        sqlite3_column_type(r, 6) != SQLITE_INTEGER || sqlite3_column_int64(r, 0) != row.id) {
      log_.Warning("Notifications: left out the unreadable record of id " +
                   std::to_string(sqlite3_column_int64(r, 0)));
      continue;
    }
    row.channel = *channel;
    row.notification = {*title, *text, *small, *large, DateTime{sqlite3_column_int64(r, 6)}};
    row.status = *parsed;
    rows.push_back(std::move(row));
  }
  return rows;
}

void NotificationDatabase::Put(const StoredNotification& row) {
  // An existing row with the same id is replaced as a whole. No transaction is opened, so SQLite
  // commits the write when the step finishes.
  Statement s(db_,
              "INSERT OR REPLACE INTO notifications "
              "(id, channel, title, text, small_icon, large_icon, fire, status) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  const LocalNotification& n = row.notification;
  // The chain stops at the first bind that fails, and the statement is then not run, so no
  // half-filled row is written.
  const bool bound = s.Bind(1, int64_t{row.id}) && s.Bind(2, row.channel) && s.Bind(3, n.title) &&
                     s.Bind(4, n.text) && s.Bind(5, n.smallIcon) && s.Bind(6, n.largeIcon) &&
                     s.Bind(7, n.fireTime.ticks) &&
                     s.Bind(8, std::string(NotificationStatusName(row.status)));
  if (!bound || s.Step() != SQLITE_DONE)
    log_.Error("Notifications: cannot store id " + std::to_string(row.id) + ": " + Message());
}

void NotificationDatabase::Remove(int32_t id) {
  Statement s(db_, "DELETE FROM notifications WHERE id = ?1");
  // Removing an id that is not there also ends in SQLITE_DONE and logs nothing.
  if (!s.Bind(1, int64_t{id}) || s.Step() != SQLITE_DONE)
    log_.Error("Notifications: cannot remove id " + std::to_string(id) + ": " + Message());
}

// Registering a channel id again overwrites its name, description and importance.
void NotificationDatabase::PutChannel(const NotificationChannel& c) {
  Statement s(db_,
              "INSERT OR REPLACE INTO channels (id, name, description, importance) "
              "VALUES (?1, ?2, ?3, ?4)");
  if (!s.Bind(1, c.id) || !s.Bind(2, c.name) || !s.Bind(3, c.description) ||
      !s.Bind(4, static_cast<int64_t>(c.importance)) || s.Step() != SQLITE_DONE)
    log_.Error("Notifications: cannot store the channel " + c.id + ": " + Message());
}

std::vector<std::string> NotificationDatabase::ChannelIds() {
  std::vector<std::string> ids;
  Statement s(db_, "SELECT id FROM channels ORDER BY id");
  while (s.Step() == SQLITE_ROW)
    if (auto id = TextColumn(s.get(), 0)) ids.push_back(*id);
  return ids;
}

std::optional<std::string> NotificationDatabase::PermissionAnswer() {
  Statement s(db_, "SELECT answer FROM permission WHERE only = 1");
  // No row means the user has not answered; a missing database or a failed query ends here in the
  // same way.
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  auto answer = TextColumn(s.get(), 0);
  // A value that is not text gives an empty optional, which equals neither word and so falls
  // through to the warning.
  if (answer == "allowed" || answer == "denied") return answer;
  log_.Warning("Notifications: ignored an unreadable permission answer");
  return std::nullopt;
}

void NotificationDatabase::SetPermissionAnswer(const std::string& answer) {
  // The key is fixed at 1, so a new answer takes the place of the old one.
  Statement s(db_, "INSERT OR REPLACE INTO permission (only, answer) VALUES (1, ?1)");
  if (!s.Bind(1, answer) || s.Step() != SQLITE_DONE)
    log_.Error("Notifications: cannot store the permission answer: " + Message());
}

// SQLite describes the latest failed call on the connection, so this has to be read before
// anything else uses db_.
std::string NotificationDatabase::Message() const {
  return db_ ? sqlite3_errmsg(db_) : "no database";
}

}  // namespace cardorin
