/*
 * Replaces a whole file through a temporary one in the same folder. The order of steps carries the
 * guarantee: the bytes are flushed before the rename gives them the real name, and the folder is
 * flushed last so that the rename itself survives a crash. A failed step puts its message in
 * `error` and ends the write.
 */
#include "AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cardorin {
namespace {

constexpr char kTempMarker[] = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads errno, so call it straight after the failed step, before another system call can change
// it.
std::string Failure(const std::string& step, const std::string& path) {
  return step + " " + path + ": " + std::strerror(errno);
}

bool WriteFully(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Fills, flushes and closes the temporary file; the descriptor is closed on every path.
bool FillTemp(int fd, const std::string& temp, const std::vector<uint8_t>& bytes,
              std::string& error) {
  bool ok = WriteFully(fd, bytes);
  if (!ok) error = Failure("write", temp);
  if (ok && ::fsync(fd) != 0) {
    error = Failure("fsync", temp);
    ok = false;
  }
  // The close runs even after a failure, but its own error is reported only when no earlier one
  // was.
  if (::close(fd) != 0 && ok) {
    error = Failure("close", temp);
    ok = false;
  }
  return ok;
}

}  // namespace

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Failure("open folder", folder);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = Failure("fsync folder", folder);
  ::close(fd);
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
  const std::string folder = ParentFolder(path);
  // For "/d/cash" the template is "/d/.cash.tmp-XXXXXX", and mkostemp overwrites the X's in place.
  // Staying in the same folder keeps the rename within one file system.
  std::string temp = folder + "/." + NameOf(path) + kTempMarker + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Failure("create a temporary file for", path);
    return false;
  }
  if (!FillTemp(fd, temp, bytes, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Failure("rename " + temp + " over", path);
    ::unlink(temp.c_str());
    return false;
  }
  return SyncFolder(folder, error);
}

bool IsAtomicWriteLeftover(const std::string& fileName) {
  const size_t marker = fileName.rfind(kTempMarker);
  // In ".cash.tmp-a1B2c3" the marker is at 5 and the length is 16, so 16 - 5 - 5 leaves the 6
  // suffix characters. A marker at 1 would mean an empty file name and is refused.
  return fileName.size() > 1 && fileName[0] == '.' && marker != std::string::npos && marker > 1 &&
         fileName.size() - marker - std::strlen(kTempMarker) == kTempSuffixLength;
}

}  // namespace cardorin
