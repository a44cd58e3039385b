#pragma once
// A file of the data folder opened for reading the careful way: a symbolic link in its place is
// never followed, a FIFO or device never blocks the open, and only a regular file is read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

class StoredFile {
 public:
  enum class State { Missing, Regular, NotRegular, Unreadable };

  explicit StoredFile(const std::string& path);
  ~StoredFile();
  StoredFile(const StoredFile&) = delete;
  StoredFile& operator=(const StoredFile&) = delete;

  State state() const { return state_; }
  // Why the file is not read, e.g. "is a symbolic link" or "cannot be opened: Permission denied".
  const std::string& problem() const { return problem_; }

  // The whole content; nullopt unless the file is regular and reads without error.
  std::optional<std::vector<uint8_t>> ReadAll();
  // The permission bits it had when opened.
  unsigned permissions() const { return permissions_; }
  // Takes every permission away from the group and others.
  bool RestrictToOwner(std::string& error);

 private:
  int fd_ = -1;
  State state_ = State::Missing;
  std::string problem_;
  unsigned permissions_ = 0;
};

// What stands at `path` when it is not a regular file ("is a symbolic link", "is a FIFO", ...),
// looking at the entry itself, never through a link; nullopt for a regular file or nothing.
std::optional<std::string> NonRegularEntry(const std::string& path);

}  // namespace cardorin
