// A library the kill tests preload into the game (LD_PRELOAD). It kills the process with
// SIGKILL at an exact point of its durable writes, as the system would, chosen by the
// environment:
//   CARDORIN_KILL_AT_RENAME=NAME:N     just before the N-th rename onto a file named NAME
//   CARDORIN_KILL_AFTER_RENAME=NAME:N  just after it
//   CARDORIN_KILL_AT_SYNC=N          just before the N-th fsync or fdatasync of any file
// Without them it only passes the calls on.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<long> renames{0};
std::atomic<long> syncs{0};

long SyncTarget() {
  static const long target = [] {
    const char* v = std::getenv("CARDORIN_KILL_AT_SYNC");
    return v ? std::atol(v) : 0L;
  }();
  return target;
}

struct RenameTarget {
  std::string name;  // empty when unset
  long count = 0;
  bool after = false;
};

const RenameTarget& Target() {
  static const RenameTarget target = [] {
    for (const bool after : {false, true}) {
      const char* v = std::getenv(after ? "CARDORIN_KILL_AFTER_RENAME" : "CARDORIN_KILL_AT_RENAME");
      const char* colon = v ? std::strrchr(v, ':') : nullptr;
      if (colon) return RenameTarget{std::string(v, colon), std::atol(colon + 1), after};
    }
    return RenameTarget{};
  }();
  return target;
}

bool NamesFile(const char* path, const std::string& name) {
  const char* slash = std::strrchr(path, '/');
  return name == (slash ? slash + 1 : path);
}

void Die() {
  kill(getpid(), SIGKILL);
  pause();
}

template <typename Fn>
Fn Next(const char* symbol) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

void CountSync() {
  const long target = SyncTarget();
  if (target > 0 && ++syncs == target) Die();
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  const RenameTarget& target = Target();
  const bool due = !target.name.empty() && NamesFile(to, target.name) && ++renames == target.count;
  if (due && !target.after) Die();
  const int result = real(from, to);
  if (due) Die();
  return result;
}

extern "C" int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  CountSync();
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = Next<int (*)(int)>("fdatasync");
  CountSync();
  return real(fd);
}
