#include "WalCheckpointer.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace cardorin {
namespace {

// A checkpoint that commits overtook, or whose restart met a reader, is tried again a moment
// later, a few times; the next commit asks again after that.
constexpr int kTries = 4;
constexpr auto kPause = std::chrono::milliseconds(20);
// A log this long at the end of a run is checkpointed then, so that the next start reads back
// little of it.
constexpr int kWalFinishPages = 100;

// A connection of the checkpoint's own, closed again at once: a file kept open here could be
// moved aside under it. Its commits need no sync (see SqliteFile.h), its close no checkpoint.
class OwnConnection {
 public:
  explicit OwnConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
      return;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_hook(db_, NoteLog, &logPages_);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  ~OwnConnection() { sqlite3_close_v2(db_); }
  OwnConnection(const OwnConnection&) = delete;
  OwnConnection& operator=(const OwnConnection&) = delete;
  sqlite3* get() const { return db_; }
  // The log's length after this connection's last commit.
  int logPages() const { return logPages_; }

 private:
  static int NoteLog(void* pages, sqlite3*, const char*, int logPages) {
    *static_cast<int*>(pages) = logPages;
    return SQLITE_OK;
  }
  sqlite3* db_ = nullptr;
  int logPages_ = 0;
};

// True when the whole log is in the database, so that the next write starts the log over.
bool CheckpointWhole(sqlite3* db, int mode) {
  int log = 0, copied = 0;
  return sqlite3_wal_checkpoint_v2(db, nullptr, mode, &log, &copied) == SQLITE_OK && log > 0 &&
         copied == log;
}

// Starts the log over with a write that changes nothing (the header's user version, set to
// itself), unless someone else is writing. The write is appended to the log instead when another
// connection is reading at that moment.
bool RestartLog(sqlite3* db) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* read = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  const std::string write = "PRAGMA user_version=" + std::to_string(version);
  const bool ok = sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

class Checkpointer {
 public:
  static Checkpointer& Instance() {
    // Never destroyed: its thread may still be at work while the process exits, which is as
    // safe as a kill.
    static Checkpointer* instance = new Checkpointer;
    return *instance;
  }

  void Committed(const std::string& path, int logPages) {
    {
      std::lock_guard lock(mutex_);
      logPages_[path] = logPages;
      if (logPages < kWalCheckpointPages || !asked_.insert(path).second) return;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return asked_.empty() && !busy_; });
  }

  void Finish() {
    Wait();
    std::map<std::string, int> logPages;
    {
      std::lock_guard lock(mutex_);
      logPages.swap(logPages_);
    }
    for (const auto& [path, pages] : logPages)
      if (pages >= kWalFinishPages) Checkpoint(path);
  }

  int made() const { return made_; }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !asked_.empty(); });
      // Asked again while under way, it is made again after.
      const std::string path = *asked_.begin();
      asked_.erase(asked_.begin());
      busy_ = true;
      lock.unlock();
      Checkpoint(path);
      lock.lock();
      busy_ = false;
      ++made_;
      if (asked_.empty()) idle_.notify_all();
    }
  }

  static void Checkpoint(const std::string& path) {
    OwnConnection own(path);
    if (!own.get()) return;
    for (int i = 0; i < kTries; ++i) {
      if (i > 0) std::this_thread::sleep_for(kPause);
      if (CheckpointWhole(own.get(), SQLITE_CHECKPOINT_PASSIVE) && RestartLog(own.get()) &&
          own.logPages() == 1)
        return;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::set<std::string> asked_;          // files whose log is due
  std::map<std::string, int> logPages_;  // the log's length at each file's last commit
  bool busy_ = false;
  std::atomic<int> made_{0};
  std::thread thread_;
};

int OnCommit(void*, sqlite3* db, const char* name, int logPages) {
  if (const char* path = sqlite3_db_filename(db, name); path && *path)
    Checkpointer::Instance().Committed(path, logPages);
  return SQLITE_OK;
}

}  // namespace

void WatchWalCheckpoints(sqlite3* db) {
  sqlite3_wal_hook(db, OnCommit, nullptr);
}

void FinishWalCheckpoints() {
  Checkpointer::Instance().Finish();
}

void WaitForWalCheckpoints() {
  Checkpointer::Instance().Wait();
}

int WalCheckpointsMade() {
  return Checkpointer::Instance().made();
}

}  // namespace cardorin
