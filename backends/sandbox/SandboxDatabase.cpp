#include "SandboxDatabase.h"

#include <sqlite3.h>

#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"

namespace cardorin {
namespace {

constexpr int kBusyTimeoutMs = 2000;

// Finalizes a prepared statement however the step that used it ended.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

  bool Bind(const std::vector<SandboxDatabase::Value>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      int rc;
      if (const auto* n = std::get_if<int64_t>(&params[i])) {
        rc = sqlite3_bind_int64(s_, index, *n);
      } else {
        const std::string& t = std::get<std::string>(params[i]);
        rc = sqlite3_bind_text64(s_, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
      if (rc != SQLITE_OK) return false;
    }
    return true;
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

}  // namespace

SandboxDatabase::~SandboxDatabase() {
  Close();
}

void SandboxDatabase::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SandboxDatabase::OpenFile(const std::string& path, const std::string& schema,
                               std::string& error) {
  Close();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  const std::string setup = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;" + schema;
  char* message = nullptr;
  if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    Close();
    return false;
  }
  // A file whose pages are damaged can still open; look before trusting it.
  const std::vector<Row> check = Query("PRAGMA quick_check");
  if (check.empty() || check.front().empty() || check.front().front().text != "ok") {
    error = "the integrity check failed";
    Close();
    return false;
  }
  return true;
}

void SandboxDatabase::Open(FileSystem* files, const std::string& fileName,
                           const std::string& schema, Log& log) {
  log_ = &log;
  std::string error;
  if (files) {
    const std::string path = files->PersistentDataPath() + "/" + fileName;
    if (OpenFile(path, schema, error)) {
      persistent_ = true;
      return;
    }
    log.Error(fileName + " could not be used (" + error + "); it is kept as " + fileName +
              ".corrupt and the records start afresh");
    const bool movedAside = !files->Exists(path) || files->Rename(path, path + ".corrupt");
    if (movedAside && OpenFile(path, schema, error)) {
      persistent_ = true;
      return;
    }
  }
  log.Warning(fileName + ": the records are kept in memory for this run only");
  if (!OpenFile(":memory:", schema, error)) log.Error(fileName + ": " + error);
}

bool SandboxDatabase::Exec(const std::string& sql, const std::vector<Value>& params) {
  if (!db_) return false;
  Statement s(db_, sql);
  const bool ok = s.get() && s.Bind(params) && sqlite3_step(s.get()) == SQLITE_DONE;
  if (!ok && log_) log_->Error(std::string("sandbox records: ") + sqlite3_errmsg(db_));
  return ok;
}

std::vector<SandboxDatabase::Row> SandboxDatabase::Query(const std::string& sql,
                                                         const std::vector<Value>& params) {
  std::vector<Row> rows;
  if (!db_) return rows;
  Statement s(db_, sql);
  if (!s.get() || !s.Bind(params)) {
    if (log_) log_->Error(std::string("sandbox records: ") + sqlite3_errmsg(db_));
    return rows;
  }
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(s.get()); ++i) {
      const unsigned char* text = sqlite3_column_text(s.get(), i);
      row.push_back(
          {text ? reinterpret_cast<const char*>(text) : "", sqlite3_column_int64(s.get(), i)});
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE && log_)
    log_->Error(std::string("sandbox records: ") + sqlite3_errmsg(db_));
  return rows;
}

int64_t SandboxDatabase::LastInsertId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

}  // namespace cardorin
