/*
 * Opens a path once and judges the opened descriptor, so what is read or narrowed later is the
 * very file that was checked, even if the path is replaced meanwhile. The constructor settles the
 * state, and only the Regular state keeps the descriptor open; reading and narrowing permissions
 * refuse in the others. The path is looked at again only to explain a failed open.
 */
#include "StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cardorin {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "is a symbolic link";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

}  // namespace

StoredFile::StoredFile(const std::string& path) {
  // O_NONBLOCK lets a FIFO with no writer open at once instead of waiting for one; the fstat below
  // then turns it away.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == ENOENT) return;
    // O_NOFOLLOW refuses a link with ELOOP; a socket refuses any open with ENXIO.
    const int openError = errno;
    state_ = State::NotRegular;
    // This lstat can overwrite errno, hence the copy taken above for the message.
    if (std::optional<std::string> kind = NonRegularEntry(path)) {
      problem_ = *kind;
      return;
    }
    state_ = State::Unreadable;
    problem_ = std::string("cannot be opened: ") + std::strerror(openError);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    state_ = State::Unreadable;
    problem_ = std::string("cannot be examined: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    state_ = State::NotRegular;
    problem_ = KindOf(st.st_mode);
  } else {
    state_ = State::Regular;
    permissions_ = st.st_mode & 07777;
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

StoredFile::~StoredFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::vector<uint8_t>> StoredFile::ReadAll() {
  if (state_ != State::Regular) return std::nullopt;
  // Rewinds first, so that a second call returns the whole content again rather than nothing.
  if (::lseek(fd_, 0, SEEK_SET) != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem_ = std::string("cannot be read: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

bool StoredFile::RestrictToOwner(std::string& error) {
  // Clears only the group and other bits: 0644 becomes 0600.
  const unsigned narrowed = permissions_ & ~static_cast<unsigned>(S_IRWXG | S_IRWXO);
  if (state_ != State::Regular || ::fchmod(fd_, narrowed) != 0) {
    error = state_ != State::Regular ? problem_ : std::strerror(errno);
    return false;
  }
  permissions_ = narrowed;
  return true;
}

std::optional<std::string> NonRegularEntry(const std::string& path) {
  struct stat st {};
  // An lstat that fails for whatever reason gives nullopt too, not just a missing entry.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return KindOf(st.st_mode);
}

}  // namespace cardorin
