/*
 * Puts its own fsync and fdatasync in front of the C library's, counts each call in a process-wide
 * and a per-thread tally, and passes it on with its result unchanged.
 */
#include "SyncTally.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<long> allSyncs{0};
thread_local long syncsOnThisThread = 0;

template <typename Fn>
Fn Next(const char* symbol) {
  // RTLD_NEXT skips this program's own definition; finding that one again would recurse without
  // end.
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

void Count() {
  ++allSyncs;
  ++syncsOnThisThread;
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  Count();
  return next(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  Count();
  return next(fd);
}

namespace cardorin {

long SyncsOfTheProcess() {
  return allSyncs;
}
long SyncsOnThisThread() {
  return syncsOnThisThread;
}

}  // namespace cardorin
