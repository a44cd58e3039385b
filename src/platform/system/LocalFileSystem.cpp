/*
 * Gives the game its files on a POSIX system: it finds the default data and cache folders, creates
 * them, and reads, writes and moves files. The constructor makes both folders, then clears
 * temporary files out of the data folder before this object writes anything. Writes go through
 * WriteFileAtomically, whose leftovers that sweep recognises. Failed writes and moves are logged
 * and returned as false, while a failed read just gives no value.
 */
#include "LocalFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "AtomicWrite.h"

namespace cardorin {
namespace {

constexpr char kFolderName[] = "cardorin";

std::string HomeDir() {
  // An empty HOME counts as unset; the user database is asked next, and the current folder is the
  // last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// An XDG base folder: the variable when it holds an absolute path, otherwise the fallback.
std::string XdgDir(const char* variable, const char* homeRelative) {
  if (const char* v = std::getenv(variable); v && v[0] == '/')
    return std::string(v) + "/" + kFolderName;
  return HomeDir() + "/" + homeRelative + "/" + kFolderName;
}

// Keeps one character at least, so "/" stays the root.
std::string StripTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::optional<Bytes> ReadDescriptor(int fd) {
  Bytes bytes;
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // A read error drops what was gathered, so a caller never takes part of a file for the whole;
    // an empty file gives empty bytes instead.
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

}  // namespace

std::string DefaultDataDir() {
  return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::string DefaultCacheDir() {
  return XdgDir("XDG_CACHE_HOME", ".cache");
}

bool MakeFolders(const std::string& dir, std::string& error) {
  // Creates each parent in turn: "/a/b" makes "/a" at pos 2 and "/a/b" at pos 4. Starting at 1
  // skips the leading slash, which would give an empty name.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create folder " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  // EEXIST is also what mkdir reports when a plain file has the name, so the final path is checked
  // to be a folder.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "not a folder: " + dir;
    return false;
  }
  return true;
}

LocalFileSystem::LocalFileSystem(std::string dataDir, std::string cacheDir, Log& log)
    : dataDir_(StripTrailingSlashes(std::move(dataDir))),
      cacheDir_(StripTrailingSlashes(std::move(cacheDir))),
      log_(log) {
  for (const std::string* dir : {&dataDir_, &cacheDir_}) {
    std::string error;
    if (!MakeFolders(*dir, error)) log_.Error("File system: " + error);
  }
  SweepLeftovers();
}

void LocalFileSystem::SweepLeftovers() {
  DIR* dir = ::opendir(dataDir_.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsAtomicWriteLeftover(name)) continue;
    if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
      log_.Info("File system: removed " + name + ", left by an interrupted write");
  }
  ::closedir(dir);
}

bool LocalFileSystem::Exists(const std::string& path) const {
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as existing and Rename will not replace
  // it.
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<Bytes> LocalFileSystem::ReadAllBytes(const std::string& path) const {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<Bytes> bytes;
  // Opening a folder for reading succeeds too, so anything but a regular file is turned away here.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes = ReadDescriptor(fd);
  ::close(fd);
  return bytes;
}

bool LocalFileSystem::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  std::string error;
  if (WriteFileAtomically(path, bytes, error)) return true;
  log_.Error("File system: cannot " + error);
  return false;
}

bool LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  if (Exists(to)) {
    log_.Error("File system: will not move " + from + " over the existing " + to);
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    log_.Error("File system: cannot move " + from + " to " + to + ": " + std::strerror(errno));
    return false;
  }
  std::string error;
  // The move has already happened, so a failed flush is only a warning and the result stays true.
  if (!SyncFolder(ParentFolder(to), error)) log_.Warning("File system: " + error);
  return true;
}

}  // namespace cardorin
