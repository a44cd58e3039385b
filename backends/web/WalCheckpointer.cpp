// The browser's checkpoints: a page has no threads to make them on, so SQLite's own automatic
// checkpoint stays on, made by the commit that leaves the log at kWalCheckpointPages pages.
#include "WalCheckpointer.h"

#include <sqlite3.h>

namespace cardorin {

void WatchWalCheckpoints(sqlite3* db) {
  sqlite3_wal_autocheckpoint(db, kWalCheckpointPages);
}

void FinishWalCheckpoints() {}

void WaitForWalCheckpoints() {}

int WalCheckpointsMade() {
  return 0;
}

}  // namespace cardorin
