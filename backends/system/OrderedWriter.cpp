/*
 * Queue hands jobs to one thread, which writes them first in, first out, and moves each callback
 * with its result to finished_ for Complete to run. One mutex guards the shared state, but is
 * released while a file is written, so queueing does not wait on that write.
 */
#include "OrderedWriter.h"

#include "FileIo.h"

namespace cardorin {

OrderedWriter::OrderedWriter(Log& log) : log_(log), thread_([this] { Run(); }) {}

OrderedWriter::~OrderedWriter() {
  {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    SyncFolders(lock);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void OrderedWriter::Queue(std::string path, Bytes bytes, Done done) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(path), std::move(bytes), std::move(done)});
  }
  wake_.notify_all();
}

void OrderedWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // An empty queue here means stop_ is set; jobs still queued are written before the thread
    // ends.
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so Pending sees the path without a gap.
    writing_ = job.path;
    lock.unlock();
    std::string error;
    const bool written = WriteFileAtomically(job.path, job.bytes, error, false);
    if (!written) log_.Error("File system: cannot " + error);
    lock.lock();
    // The folder and the callback are recorded before writing_ is cleared, so a Flush that wakes
    // on idle finds both.
    if (written) unsyncedFolders_.insert(ParentFolder(job.path));
    if (job.done) finished_.emplace_back(std::move(job.done), written);
    writing_.clear();
    done_.notify_all();
    if (queue_.empty()) idle_.notify_all();
  }
}

void OrderedWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
  idle_.wait(lock, [this] { return queue_.empty() && writing_.empty(); });
}

void OrderedWriter::SyncFolders(std::unique_lock<std::mutex>&) {
  for (const std::string& folder : unsyncedFolders_) {
    std::string error;
    if (!SyncFolder(folder, error)) log_.Error("File system: cannot " + error);
  }
  unsyncedFolders_.clear();
}

void OrderedWriter::Complete() {
  std::vector<std::pair<Done, bool>> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(finished_);
  }
  // Runs without the lock, so a callback may queue another write.
  for (auto& [done, written] : finished) done(written);
}

void OrderedWriter::Flush(bool durable) {
  {
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
    if (durable) SyncFolders(lock);
  }
  Complete();
}

void OrderedWriter::WaitFor(const std::string& path) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !Pending(path); });
}

bool OrderedWriter::Pending(const std::string& path) const {
  if (writing_ == path) return true;
  for (const Job& job : queue_)
    if (job.path == path) return true;
  return false;
}

}  // namespace cardorin
