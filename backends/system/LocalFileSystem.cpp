/*
 * Finds and creates the data and cache folders, and reads, writes and renames files by path.
 * Direct calls share the disk with the background writer, so each first waits until no queued
 * write of its path remains; a read thus sees the latest queued bytes, and only QueueWrite returns
 * without waiting. Failures are logged and returned as false or an empty result.
 */
#include "LocalFileSystem.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "FileIo.h"
#include "StoredFile.h"

namespace cardorin {
namespace {

constexpr char kFolderName[] = "cardorin";

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// An XDG base folder: the variable when it holds an absolute path, otherwise the fallback.
std::string XdgDir(const char* variable, const char* homeRelative) {
  // With XDG_DATA_HOME=/data this gives /data/cardorin; a relative value such as "data" is
  // ignored, and the folder lands under the home directory.
  if (const char* v = std::getenv(variable); v && v[0] == '/')
    return std::string(v) + "/" + kFolderName;
  return HomeDir() + "/" + homeRelative + "/" + kFolderName;
}

// "/a//" becomes "/a", while "/" itself stays.
std::string StripTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

std::string DefaultDataDir() {
  return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::string DefaultCacheDir() {
  return XdgDir("XDG_CACHE_HOME", ".cache");
}

LocalFileSystem::LocalFileSystem(std::string dataDir, std::string cacheDir, Log& log)
    : dataDir_(StripTrailingSlashes(std::move(dataDir))),
      cacheDir_(StripTrailingSlashes(std::move(cacheDir))),
      log_(log),
      writer_(log) {
  for (const std::string* dir : {&dataDir_, &cacheDir_}) {
    std::string error;
    if (!MakeFolders(*dir, error)) log_.Error("File system: cannot " + error);
  }
  SweepLeftovers();
}

// Runs from the constructor, before a write can be queued here, so it cannot take away a temporary
// file of this object's own writes. Only the top level of the data folder is searched.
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
  writer_.WaitFor(path);
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<Bytes> LocalFileSystem::ReadAllBytes(const std::string& path) const {
  writer_.WaitFor(path);
  StoredFile file(path);
  std::optional<Bytes> bytes = file.ReadAll();
  // A missing file is an ordinary answer and is not logged.
  if (!bytes && file.state() != StoredFile::State::Missing)
    log_.Warning("File system: " + path + " " + file.problem() + "; it is not read");
  return bytes;
}

bool LocalFileSystem::WriteAllBytes(const std::string& path, const Bytes& bytes) {
  // Otherwise an older queued write could land after this one and replace the newer bytes.
  writer_.WaitFor(path);
  std::string error;
  if (WriteFileAtomically(path, bytes, error)) return true;
  log_.Error("File system: cannot " + error);
  return false;
}

bool LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  writer_.WaitFor(from);
  writer_.WaitFor(to);
  std::string error;
  if (RenameNoReplace(from, to, error)) return true;
  log_.Error("File system: cannot " + error);
  return false;
}

void LocalFileSystem::QueueWrite(const std::string& path, Bytes bytes, WriteDone done) {
  writer_.Queue(path, std::move(bytes), std::move(done));
}

}  // namespace cardorin
