#include "SqliteFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FileIo.h"
#include "StoredFile.h"
#include "WalCheckpointer.h"

namespace cardorin {
namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr int kBusyPauseUs = 100;
constexpr char kInMemory[] = ":memory:";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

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

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The database and its companions, in the order they are checked.
std::vector<std::string> FilesOf(const std::string& path) {
  std::vector<std::string> files = {path};
  for (const char* companion : kSqliteCompanions) files.push_back(path + companion);
  return files;
}

// SQLite refuses a link anywhere in the path it is given when asked not to follow one, so it is
// given the folder's real path and left to refuse a link in the file's own place.
bool ResolveFolder(const std::string& path, std::string& resolved, std::string& error) {
  char real[PATH_MAX];
  const std::string folder = ParentFolder(path);
  if (!::realpath(folder.c_str(), real)) {
    error = "cannot find the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  resolved = std::string(real) + (std::strcmp(real, "/") == 0 ? "" : "/") + NameOf(path);
  return true;
}

// Waits out another connection's write in short steps: the one a commit meets is usually the
// checkpointer's restart of the log, a sync long.
std::atomic<long> pausesWaited{0};

int WaitBriefly(void*, int tries) {
  if (tries * kBusyPauseUs >= kBusyTimeoutMs * 1000) return 0;
  ++pausesWaited;
  ::usleep(kBusyPauseUs);
  return 1;
}

SqliteOpenResult Close(sqlite3*& db, SqliteOpenResult result) {
  sqlite3_close_v2(db);
  db = nullptr;
  return result;
}

int OpenAndCheck(const std::string& path, const std::string& setup, sqlite3*& db,
                 std::string& error) {
  // The game's files are small: each connection's page cache takes pages as it reads them, not
  // twenty at once (about 90 kB a connection). Only possible before SQLite's first use.
  static const int pagesAtOnce = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  (void)pagesAtOnce;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, WaitBriefly, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string all =
        "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;" + setup + ";PRAGMA synchronous=NORMAL;";
    code = sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    return code;
  }
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(check);
  const auto* first = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  if (first && std::strcmp(reinterpret_cast<const char*>(first), "ok") == 0) {
    code = SQLITE_OK;
  } else if (first) {
    error = "integrity check: " + std::string(reinterpret_cast<const char*>(first));
    code = SQLITE_CORRUPT;
  } else {
    error = std::string("integrity check: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  return code;
}

}  // namespace

long SqlitePausesWaited() {
  return pausesWaited;
}

SqliteOpenResult OpenSqliteFile(const std::string& path, const std::string& setup, sqlite3*& db,
                                std::string& error) {
  db = nullptr;
  if (path == kInMemory)
    return OpenAndCheck(path, setup, db, error) == SQLITE_OK
               ? SqliteOpenResult::Ok
               : Close(db, SqliteOpenResult::Unavailable);
  const std::vector<std::string> files = FilesOf(path);
  std::vector<bool> existed;
  for (const std::string& file : files) {
    if (std::optional<std::string> kind = NonRegularEntry(file)) {
      error = NameOf(file) + " " + *kind + ", not a regular file";
      return SqliteOpenResult::Damaged;
    }
    existed.push_back(Exists(file));
  }
  std::string resolved;
  if (!ResolveFolder(path, resolved, error)) return SqliteOpenResult::Unavailable;
  const int code = OpenAndCheck(resolved, setup, db, error);
  if (code == SQLITE_OK) {
    WatchWalCheckpoints(db);
    return SqliteOpenResult::Ok;
  }
  Close(db, SqliteOpenResult::Unavailable);
  if (existed[0])
    return FileIsAtFault(code) ? SqliteOpenResult::Damaged : SqliteOpenResult::Unavailable;
  for (size_t i = 0; i < files.size(); ++i)
    if (!existed[i]) ::unlink(files[i].c_str());
  return SqliteOpenResult::Unavailable;
}

}  // namespace cardorin
