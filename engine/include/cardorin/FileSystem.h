#pragma once
// The application's two folders and whole-file access. Writes are atomic: a reader sees the old
// bytes or the new ones, never a mixture, even if the process dies mid-write.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

using Bytes = std::vector<uint8_t>;

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::string PersistentDataPath() const = 0;
  virtual std::string TemporaryCachePath() const = 0;
  virtual bool Exists(const std::string& path) const = 0;
  // nullopt when the file is missing or cannot be read.
  virtual std::optional<Bytes> ReadAllBytes(const std::string& path) const = 0;
  // Temporary file in the same folder, flushed, renamed over `path`, folder flushed.
  // False (and `path` untouched) when any step fails.
  virtual bool WriteAllBytes(const std::string& path, const Bytes& bytes) = 0;
  // Moves a file aside; false when it fails.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;

  // The same replacement off the caller's thread, after every one queued before it: the file is
  // synced before its rename, its folder at a durable Flush. `done` runs on the caller's thread
  // (at CompleteWrites or Flush) once the rename is made or has failed. Reading, probing or
  // renaming a path waits for its queued writes. Here: at once.
  using WriteDone = std::function<void(bool written)>;
  virtual void QueueWrite(const std::string& path, Bytes bytes, WriteDone done) {
    const bool written = WriteAllBytes(path, bytes);
    if (done) done(written);
  }
  // Runs the `done` of the queued writes finished so far (once a frame).
  virtual void CompleteWrites() {}
  // Waits for every queued write and runs its `done`; `durable` syncs their folders too. Before
  // anyone outside the game learns of a save.
  virtual void Flush(bool /*durable*/) {}
};

}  // namespace cardorin
