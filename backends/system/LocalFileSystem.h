#pragma once
// The application's folders on a desktop file system. Both are created (mode 0700) if missing;
// temporary files that an interrupted write left in the data folder are removed at start.
#include <string>

#include "OrderedWriter.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Log.h"

namespace cardorin {

class LocalFileSystem : public FileSystem {
 public:
  LocalFileSystem(std::string dataDir, std::string cacheDir, Log& log);

  std::string PersistentDataPath() const override { return dataDir_; }
  std::string TemporaryCachePath() const override { return cacheDir_; }
  // True for anything at `path`, a folder included, so that a folder where a file belongs is
  // treated as an unreadable file rather than as a missing one.
  bool Exists(const std::string& path) const override;
  // Reads a regular file only: a symbolic link is not followed and a FIFO or device is not
  // waited on; either is logged and reads as unreadable.
  std::optional<Bytes> ReadAllBytes(const std::string& path) const override;
  bool WriteAllBytes(const std::string& path, const Bytes& bytes) override;
  // Never replaces an existing `to`: moving aside must not destroy what was there.
  bool Rename(const std::string& from, const std::string& to) override;
  void QueueWrite(const std::string& path, Bytes bytes, WriteDone done) override;
  void CompleteWrites() override { writer_.Complete(); }
  void Flush(bool durable) override { writer_.Flush(durable); }

 private:
  void SweepLeftovers();

  std::string dataDir_;
  std::string cacheDir_;
  Log& log_;
  mutable OrderedWriter writer_;
};

// $XDG_DATA_HOME/cardorin, or ~/.local/share/cardorin.
std::string DefaultDataDir();
// $XDG_CACHE_HOME/cardorin, or ~/.cache/cardorin.
std::string DefaultCacheDir();

}  // namespace cardorin
