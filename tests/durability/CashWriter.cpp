// cardorin_cash_writer DATA_DIR: loads the balance of DATA_DIR as the game does, then saves it
// one coin-hundredth higher again and again until killed, writing each balance (8 bytes, native
// order) to standard output once its save has returned. The durability test kills it at random.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CashStore.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "SecurePrefStore.h"

using namespace cardorin;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cardorin_cash_writer DATA_DIR\n", stderr);
    return 64;
  }
  const std::string dir = argv[1];
  MemoryLog log(false);
  LocalFileSystem files(dir, dir + "-cache", log);
  SecurePrefStore prefs(dir, log);
  CashStore store(files, prefs, log, 100000);
  for (int64_t cash = store.Load();;) {
    store.Save(++cash, true);
    if (::write(STDOUT_FILENO, &cash, sizeof cash) != sizeof cash) return 1;
  }
}
