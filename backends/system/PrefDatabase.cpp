/*
 * Runs the SQL behind the preference store. Open creates the tables and prepares the two
 * statements used for ordinary reads and writes, which are then reused until Close; the key check
 * and the row sample prepare and finalize a statement of their own on each call. UpsertAll in the
 * header wraps its Upsert calls between Begin and Commit or Rollback. Failures come back as false
 * with the reason in `error`.
 */
#include "PrefDatabase.h"

#include <sqlite3.h>

#include "SqliteFile.h"

namespace cardorin {
namespace {

// WITHOUT ROWID keeps each row in the primary key's own tree, with no second index to look
// through. The CHECK on `only` limits key_check to a single row.
constexpr char kSetup[] =
    "CREATE TABLE IF NOT EXISTS prefs (id BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS key_check (only INTEGER PRIMARY KEY CHECK (only = 1), "
    "  value BLOB NOT NULL);";
constexpr char kSelect[] = "SELECT value FROM prefs WHERE id = ?1";
constexpr char kUpsert[] =
    "INSERT INTO prefs (id, value) VALUES (?1, ?2) "
    "ON CONFLICT (id) DO UPDATE SET value = excluded.value";
constexpr char kSelectCheck[] = "SELECT value FROM key_check WHERE only = 1";
// With a check already stored the insert is skipped and the step still ends in SQLITE_DONE, so
// InsertCheck reports success and the old check stays.
constexpr char kInsertCheck[] = "INSERT OR IGNORE INTO key_check (only, value) VALUES (1, ?1)";
constexpr char kSampleRows[] = "SELECT id, value FROM prefs LIMIT ?1";

// Resets a statement and clears its bindings however the step that used it ended.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  // A SELECT left on its row keeps a read transaction open, so the reset has to happen on the
  // early returns too.
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's buffer need not outlive
// the call.
int BindBlob(sqlite3_stmt* s, int index, std::span<const uint8_t> bytes) {
  return sqlite3_bind_blob64(s, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

}  // namespace

// Closing first lets the same object be opened again, as happens after a damaged file was moved
// aside.
PrefDatabase::OpenResult PrefDatabase::Open(const std::string& path, std::string& error) {
  Close();
  switch (OpenSqliteFile(path, kSetup, db_, error)) {
    case SqliteOpenResult::Ok:
      return Prepare(error);
    case SqliteOpenResult::Damaged:
      return OpenResult::Damaged;
    case SqliteOpenResult::Unavailable:
      break;
  }
  return OpenResult::Unavailable;
}

// The low byte of an extended result code is its primary code: 266 (SQLITE_IOERR_READ) & 0xFF is
// 10, SQLITE_IOERR, so the file counts as unavailable. SQLITE_ERROR here means the SQL does not
// fit the tables: CREATE TABLE IF NOT EXISTS leaves a foreign prefs table as it is, and a missing
// `value` column then shows up as Damaged.
PrefDatabase::OpenResult PrefDatabase::Failed(int code) {
  Close();
  return (code & 0xFF) == SQLITE_ERROR ? OpenResult::Damaged : OpenResult::Unavailable;
}

PrefDatabase::OpenResult PrefDatabase::Prepare(std::string& error) {
  for (auto [sql, statement] : {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_}}) {
    const int code =
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) {
      // Read before Failed, which closes the connection that holds the message.
      error = Message("prepare");
      return Failed(code);
    }
  }
  return OpenResult::Ok;
}

// Statements are finalized before their connection is closed. SQLite accepts null in each of these
// calls, and the pointers are nulled, so closing twice does nothing.
void PrefDatabase::Close() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  select_ = upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefDatabase::Select(std::span<const uint8_t> id, std::optional<std::vector<uint8_t>>& value,
                          std::string& error) {
  value.reset();
  if (!db_) return Fail(error, "the store is not open");
  StatementUse use(select_);
  const int code = BindBlob(select_, 1, id) == SQLITE_OK ? sqlite3_step(select_) : SQLITE_ERROR;
  // Finishing without a row means the id is absent: a success, with `value` left at nullopt.
  if (code == SQLITE_DONE) return true;
  if (code != SQLITE_ROW) return Fail(error, Message("read"));
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select_, 0));
  const int size = sqlite3_column_bytes(select_, 0);
  // The column pointer is valid only until the statement is reset, so the bytes are copied out
  // before `use` goes out of scope.
  value.emplace(data, data + size);
  return true;
}

bool PrefDatabase::Upsert(std::span<const uint8_t> id, std::span<const uint8_t> value,
                          std::string& error) {
  if (!db_) return Fail(error, "the store is not open");
  StatementUse use(upsert_);
  if (BindBlob(upsert_, 1, id) != SQLITE_OK || BindBlob(upsert_, 2, value) != SQLITE_OK ||
      sqlite3_step(upsert_) != SQLITE_DONE)
    return Fail(error, Message("write"));
  return true;
}

bool PrefDatabase::Begin(std::string& error) {
  if (!db_) return Fail(error, "the store is not open");
  // IMMEDIATE takes the write lock now, so a busy database is reported here and not halfway
  // through the rows.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(error, Message("begin"));
  return true;
}

bool PrefDatabase::Commit(std::string& error) {
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // Taken before the rollback, which would replace the connection's last error.
  error = Message("commit");
  return Rollback();
}

bool PrefDatabase::Rollback() {
  // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is then on
  // again and a second ROLLBACK would only fail. The false returned is for callers to pass on as
  // their own result.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PrefDatabase::SelectCheck(std::optional<std::vector<uint8_t>>& value, std::string& error) {
  value.reset();
  if (!db_) return Fail(error, "the store is not open");
  sqlite3_stmt* s = nullptr;
  int code = sqlite3_prepare_v2(db_, kSelectCheck, -1, &s, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(s);
  if (code == SQLITE_ROW) {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s, 0));
    value.emplace(data, data + sqlite3_column_bytes(s, 0));
  }
  const bool ok = code == SQLITE_ROW || code == SQLITE_DONE;
  // The message is read before the finalize below; a prepare that failed leaves `s` null, which
  // finalize accepts.
  if (!ok) error = Message("read the key check");
  sqlite3_finalize(s);
  return ok;
}

bool PrefDatabase::InsertCheck(std::span<const uint8_t> value, std::string& error) {
  if (!db_) return Fail(error, "the store is not open");
  sqlite3_stmt* s = nullptr;
  int code = sqlite3_prepare_v2(db_, kInsertCheck, -1, &s, nullptr);
  // Each step runs only if the one before succeeded, so `code` ends as the first failure, or as
  // SQLITE_DONE.
  if (code == SQLITE_OK) code = BindBlob(s, 1, value);
  if (code == SQLITE_OK) code = sqlite3_step(s);
  if (code != SQLITE_DONE) error = Message("write the key check");
  sqlite3_finalize(s);
  return code == SQLITE_DONE;
}

bool PrefDatabase::SampleRows(int limit, std::vector<Row>& rows, std::string& error) {
  rows.clear();
  if (!db_) return Fail(error, "the store is not open");
  sqlite3_stmt* s = nullptr;
  int code = sqlite3_prepare_v2(db_, kSampleRows, -1, &s, nullptr);
  if (code == SQLITE_OK) code = sqlite3_bind_int(s, 1, limit);
  // Entered with SQLITE_OK from the bind, then kept going by each SQLITE_ROW. With a limit of 16
  // and three rows stored, the step gives a row three times, then SQLITE_DONE, which is success. A
  // failed prepare or bind skips the loop.
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(s);
    if (code != SQLITE_ROW) break;
    const auto* id = static_cast<const uint8_t*>(sqlite3_column_blob(s, 0));
    const auto* value = static_cast<const uint8_t*>(sqlite3_column_blob(s, 1));
    rows.push_back(
        {{id, id + sqlite3_column_bytes(s, 0)}, {value, value + sqlite3_column_bytes(s, 1)}});
  }
  if (code != SQLITE_DONE) error = Message("read");
  sqlite3_finalize(s);
  return code == SQLITE_DONE;
}

std::string PrefDatabase::Message(const std::string& doing) const {
  return doing + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

}  // namespace cardorin
