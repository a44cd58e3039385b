#pragma once
// The write-ahead logs of the SQLite files are copied back into their databases (checkpointed)
// away from the thread that commits, so that no commit, and no frame, waits on the two syncs of a
// checkpoint. A connection given to WatchWalCheckpoints no longer checkpoints by itself: once a
// commit leaves its log at kWalCheckpointPages pages or more, a thread of this process opens its
// own connection to the file and checkpoints it without blocking the committer (PASSIVE), then
// restarts the log with a write of its own when no one else is writing, so that the restart's
// sync of the log's header is not made by the next commit either. A kill at any moment of this
// loses nothing: a commit is whole in the log or the database, and the log is only reused once
// all of it is in the database and synced.
//
// FinishWalCheckpoints, at the end of a run once the files are closed, waits for the checkpoints
// asked for and checkpoints (and restarts) the logs this run left longer than a hundred pages, so
// that the next start has little of a log to read back and its first commit restarts none.
//
// The browser build has no threads: there a commit that leaves the log large checkpoints it at
// once, and FinishWalCheckpoints does nothing.
#include <string>

struct sqlite3;

namespace cardorin {

inline constexpr int kWalCheckpointPages = 1000;

void WatchWalCheckpoints(sqlite3* db);
void FinishWalCheckpoints();
// Returns once no checkpoint is asked for or under way.
void WaitForWalCheckpoints();

// The checkpoints made off the committing thread since the process started.
int WalCheckpointsMade();

}  // namespace cardorin
