#pragma once
// A writer thread that replaces files atomically in the order it was asked, so that no frame
// waits on the disk. Each file is synced before its rename; the folders the renames went into
// are synced at a durable Flush (a power cut may take back the last few renames since, never
// tear a file; a kill can neither). What a write's `done` says is run on the asking thread, by
// Complete or Flush.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"

namespace cardorin {

class OrderedWriter {
 public:
  using Done = std::function<void(bool written)>;

  explicit OrderedWriter(Log& log);
  ~OrderedWriter();  // writes what is queued and syncs its folders, running no `done`
  OrderedWriter(const OrderedWriter&) = delete;
  OrderedWriter& operator=(const OrderedWriter&) = delete;

  void Queue(std::string path, Bytes bytes, Done done);
  // Runs the `done` of every write finished so far.
  void Complete();
  // Waits until every queued write is made, then runs their `done`; `durable` also syncs the
  // folders renamed into.
  void Flush(bool durable);
  // Returns once no write of `path` is queued or under way (running no `done`).
  void WaitFor(const std::string& path);

 private:
  struct Job {
    std::string path;
    Bytes bytes;
    Done done;
  };
  void Run();
  void WaitIdle(std::unique_lock<std::mutex>& lock);
  bool Pending(const std::string& path) const;  // under the lock
  void SyncFolders(std::unique_lock<std::mutex>& lock);

  Log& log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_, done_;
  std::deque<Job> queue_;
  std::string writing_;  // the path under way, "" when none
  std::vector<std::pair<Done, bool>> finished_;
  std::set<std::string> unsyncedFolders_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace cardorin
