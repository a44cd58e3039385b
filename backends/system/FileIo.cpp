/*
 * Implements the file writes, moves and folder creation with POSIX calls. WriteFileAtomically
 * fills a temporary file through FillTemp, renames it over the target and flushes the folder with
 * SyncFolder. RenameNoReplace refuses an occupied name, and MoveAsideNumbered uses it once it has
 * found a number free for a file and its companions. Failure words an error from errno, so it has
 * to run before another system call can change that value.
 */
#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cardorin {
namespace {

constexpr char kTempMarker[] = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX
constexpr int kMaxAsideNames = 10000;

bool Exists(const std::string& path) {
  // lstat does not follow links, so a dangling symbolic link still counts as occupying its name.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Failure(const std::string& step, const std::string& path) {
  return step + " " + path + ": " + std::strerror(errno);
}

bool WriteFully(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted call wrote nothing, so the same range is tried again; a short write just
    // advances done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for Failure to report.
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
  // The data must reach the disk before the rename, or a crash could leave the final name on a
  // file whose content was never stored.
  if (ok && ::fsync(fd) != 0) {
    error = Failure("fsync", temp);
    ok = false;
  }
  // The close happens regardless of ok, while the test after it keeps an earlier error from being
  // overwritten.
  if (::close(fd) != 0 && ok) {
    error = Failure("close", temp);
    ok = false;
  }
  return ok;
}

bool Rename(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // a C library without the call (the browser's) goes by the check below
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two mean that the flag or the call is not supported; other errors, such as EEXIST, are
  // final.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without the flag: check first, which is as good for a single writer.
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) {
  if (!Rename(from, to)) {
    error = Failure("move " + from + " to", to);
    return false;
  }
  return SyncFolder(ParentFolder(to), error);
}

std::optional<std::string> MoveAsideNumbered(const std::string& path, std::string& error) {
  for (int n = 1; n < kMaxAsideNames; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    // The number must be free for the companions too: if "x.corrupt-1" is free but
    // "x.corrupt-1-wal" exists, the search goes on to 2.
    bool free = !Exists(aside);
    for (const char* companion : kSqliteCompanions) free = free && !Exists(aside + companion);
    if (!free) continue;
    if (!RenameNoReplace(path, aside, error)) return std::nullopt;
    for (const char* companion : kSqliteCompanions)
      if (Exists(path + companion)) RenameNoReplace(path + companion, aside + companion, error);
    return aside;
  }
  error = "every name for keeping " + path + " aside is taken";
  return std::nullopt;
}

bool MakeFolders(const std::string& dir, std::string& error) {
  // Starting at 1 skips a leading slash, so "/a/b" creates "/a" and then "/a/b".
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Failure("create folder", part);
      return false;
    }
  }
  struct stat st {};
  // EEXIST above is also what a plain file of that name gives, so the result is checked to be a
  // folder. An empty dir skips the loop and fails here.
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "use " + dir + " as a folder: it is not one";
    return false;
  }
  return true;
}

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "a.txt" gives ".", "/a.txt" gives "/", and "/d/a.txt" gives "/d".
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
                         std::string& error, bool syncFolder) {
  const std::string folder = ParentFolder(path);
  // Lies in the target's own folder because a rename cannot cross file systems. For "/d/a.txt" the
  // template is "/d/.a.txt.tmp-XXXXXX", whose X's mkostemp replaces in place.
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
  // Plain rename is used here because replacing the target in one step is the purpose, unlike in
  // Rename above.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Failure("rename " + temp + " over", path);
    ::unlink(temp.c_str());
    return false;
  }
  return !syncFolder || SyncFolder(folder, error);
}

bool IsAtomicWriteLeftover(const std::string& fileName) {
  // In ".a.txt.tmp-Ab12Cd" the marker is at 6 of 17 characters, which leaves 17 - 6 - 5 = 6 for
  // the suffix. A marker at 0 or 1 would mean that no target name stands between the dot and it.
  const size_t marker = fileName.rfind(kTempMarker);
  return fileName.size() > 1 && fileName[0] == '.' && marker != std::string::npos && marker > 1 &&
         fileName.size() - marker - std::strlen(kTempMarker) == kTempSuffixLength;
}

}  // namespace cardorin
