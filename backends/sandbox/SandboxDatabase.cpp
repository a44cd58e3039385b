/*
 * Wraps one SQLite connection that can be opened at once or on first use. OpenWhenUsed only notes
 * the place; each statement calls OpenNow, which opens it once and does nothing afterwards.
 * Opening tries the file, then a fresh file if the old one was damaged and could be moved, and
 * finally memory. Statements are prepared, bound and finalized within a single call, so none is
 * left open when the connection closes.
 */
#include "SandboxDatabase.h"

#include <sqlite3.h>

#include "FileIo.h"
#include "SqliteFile.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"

namespace cardorin {
namespace {

// Finalizes a prepared statement however the step that used it ended.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  // Finalizing a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

  bool Bind(const std::vector<SandboxDatabase::Value>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite counts parameters from 1, so the first value goes to ?1.
      const int index = static_cast<int>(i) + 1;
      int rc;
      if (const auto* n = std::get_if<int64_t>(&params[i])) {
        rc = sqlite3_bind_int64(s_, index, *n);
      } else {
        const std::string& t = std::get<std::string>(params[i]);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on the
        // caller's string.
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

SqliteOpenResult SandboxDatabase::OpenFile(const std::string& path, const std::string& schema,
                                           std::string& error) {
  // Drops the connection of an earlier attempt before `db_` is filled again.
  Close();
  return OpenSqliteFile(path, schema, db_, error);
}

void SandboxDatabase::OpenWhenUsed(FileSystem* files, const std::string& fileName,
                                   const std::string& schema, Log& log) {
  // The log is kept by address and used when the file opens, so it must outlive this object.
  log_ = &log;
  toOpen_ = Place{files, fileName, schema};
}

void SandboxDatabase::OpenNow() {
  if (!toOpen_) return;
  // The place is moved out first because Open resets `toOpen_` while it still reads these strings
  // by reference.
  const Place place = std::move(*toOpen_);
  toOpen_.reset();
  Open(place.files, place.fileName, place.schema, *log_);
}

void SandboxDatabase::Open(FileSystem* files, const std::string& fileName,
                           const std::string& schema, Log& log) {
  log_ = &log;
  toOpen_.reset();
  std::string error;
  if (files) {
    const std::string path = files->PersistentDataPath() + "/" + fileName;
    SqliteOpenResult result = OpenFile(path, schema, error);
    // Only a damaged file is moved aside. Other failures leave it where it is, so a later run can
    // try it again.
    if (result == SqliteOpenResult::Damaged && MoveAside(*files, path)) {
      log.Warning(fileName + " could not be used (" + error + "); it is kept as " + fileName +
                  ".corrupt and the records start afresh");
      result = OpenFile(path, schema, error);
    } else if (result == SqliteOpenResult::Damaged) {
      log.Error(fileName + " could not be used (" + error + ") nor kept aside as " + fileName +
                ".corrupt");
    } else if (result != SqliteOpenResult::Ok) {
      log.Error(fileName + " could not be opened (" + error + ")");
    }
    if (result == SqliteOpenResult::Ok) {
      persistent_ = true;
      return;
    }
  }
  log.Warning(fileName + ": the records are kept in memory for this run only");
  if (OpenFile(":memory:", schema, error) != SqliteOpenResult::Ok)
    log.Error(fileName + ": " + error);
}

// Moves the file, with its SQLite companions, to NAME.corrupt, which must be free.
bool SandboxDatabase::MoveAside(FileSystem& files, const std::string& path) {
  const std::string aside = path + ".corrupt";
  // An earlier .corrupt file is never overwritten; if there is one, the move fails and the records
  // go to memory.
  if (files.Exists(aside) || !files.Rename(path, aside)) return false;
  // The companions must follow the main file, or the old write-ahead log would lie beside the new
  // database of the same name.
  for (const char* companion : kSqliteCompanions)
    if (files.Exists(path + companion)) files.Rename(path + companion, aside + companion);
  return true;
}

bool SandboxDatabase::Exec(const std::string& sql, const std::vector<Value>& params) {
  OpenNow();
  if (!db_) return false;
  Statement s(db_, sql);
  // Success means the first step finishes the statement, so one that yields a row counts as
  // failed. Use Query for those.
  const bool ok = s.get() && s.Bind(params) && sqlite3_step(s.get()) == SQLITE_DONE;
  if (!ok && log_) log_->Error(std::string("sandbox records: ") + sqlite3_errmsg(db_));
  return ok;
}

std::vector<SandboxDatabase::Row> SandboxDatabase::Query(const std::string& sql,
                                                         const std::vector<Value>& params) {
  OpenNow();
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
      // Each cell is read both ways: a stored 42 gives \"42\" and 42, while \"accept\" gives 0 as
      // its integer. NULL becomes an empty text and 0.
      const unsigned char* text = sqlite3_column_text(s.get(), i);
      row.push_back(
          {text ? reinterpret_cast<const char*>(text) : "", sqlite3_column_int64(s.get(), i)});
    }
    rows.push_back(std::move(row));
  }
  // An error part-way is logged, and the rows read so far are still returned.
  if (rc != SQLITE_DONE && log_)
    log_->Error(std::string("sandbox records: ") + sqlite3_errmsg(db_));
  return rows;
}

int64_t SandboxDatabase::LastInsertId() {
  OpenNow();
  // Zero stands for no open database as well as for no insert yet on this connection.
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

}  // namespace cardorin
