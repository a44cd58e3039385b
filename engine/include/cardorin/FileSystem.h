#pragma once
// The application's two folders and whole-file access. Writes are atomic: a reader sees the old
// bytes or the new ones, never a mixture, even if the process dies mid-write.
#include <cstdint>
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
};

}  // namespace cardorin
