// A library the sync benchmark preloads into the game (LD_PRELOAD): it counts every fsync and
// fdatasync of the process, on any thread, and keeps the count in the file named by
// CARDORIN_SYNC_COUNT (8 bytes, rewritten at each call), where the benchmark reads it whenever
// it likes.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

std::atomic<uint64_t> count{0};

void Note() {
  static const int fd = [] {
    const char* path = std::getenv("CARDORIN_SYNC_COUNT");
    return path ? ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600) : -1;
  }();
  const uint64_t n = ++count;
  if (fd >= 0 && ::pwrite(fd, &n, sizeof n, 0) != sizeof n) {
  }
}

template <typename Fn>
Fn Next(const char* symbol) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  Note();
  return next(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  Note();
  return next(fd);
}
