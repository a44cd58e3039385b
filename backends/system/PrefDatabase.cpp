#include "PrefDatabase.h"

#include <sqlite3.h>

namespace cardorin {
namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr char kSetup[] =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (id BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL) "
    "WITHOUT ROWID;";
constexpr char kSelect[] = "SELECT value FROM prefs WHERE id = ?1";
constexpr char kUpsert[] =
    "INSERT INTO prefs (id, value) VALUES (?1, ?2) "
    "ON CONFLICT (id) DO UPDATE SET value = excluded.value";

bool FileIsAtFault(int code) {
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a schema that is not ours
      return true;
    default:
      return false;
  }
}

// Resets a statement and clears its bindings however the step that used it ended.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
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

int BindBlob(sqlite3_stmt* s, int index, std::span<const uint8_t> bytes) {
  return sqlite3_bind_blob64(s, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

}  // namespace

PrefDatabase::OpenResult PrefDatabase::Open(const std::string& path, std::string& error) {
  Close();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    code = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) {
    error = Message(path);
    return Failed(code);
  }
  if (!CheckIntegrity(error)) return Failed(SQLITE_CORRUPT);
  return Prepare(error);
}

PrefDatabase::OpenResult PrefDatabase::Failed(int code) {
  Close();
  return FileIsAtFault(code) ? OpenResult::Damaged : OpenResult::Unavailable;
}

bool PrefDatabase::CheckIntegrity(std::string& error) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    return Fail(error, Message("integrity check"));
  const int code = sqlite3_step(check);
  const auto* first = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  const bool ok = first && std::string(reinterpret_cast<const char*>(first)) == "ok";
  if (!ok)
    error = first ? "integrity check: " + std::string(reinterpret_cast<const char*>(first))
                  : Message("integrity check");
  sqlite3_finalize(check);
  return ok;
}

PrefDatabase::OpenResult PrefDatabase::Prepare(std::string& error) {
  for (auto [sql, statement] : {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_}}) {
    const int code =
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) {
      error = Message("prepare");
      return Failed(code);
    }
  }
  return OpenResult::Ok;
}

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
  if (code == SQLITE_DONE) return true;
  if (code != SQLITE_ROW) return Fail(error, Message("read"));
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select_, 0));
  const int size = sqlite3_column_bytes(select_, 0);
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
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(error, Message("begin"));
  return true;
}

bool PrefDatabase::Commit(std::string& error) {
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = Message("commit");
  return Rollback();
}

bool PrefDatabase::Rollback() {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::string PrefDatabase::Message(const std::string& doing) const {
  return doing + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

}  // namespace cardorin
