#pragma once
// Opening a SQLite file of the data folder: only a regular file is used, never one reached
// through a symbolic link, and it is checked before it is trusted.
#include <string>

struct sqlite3;

namespace cardorin {

enum class SqliteOpenResult {
  Ok,
  Damaged,      // what is at the path is not a usable database of ours: keep it aside
  Unavailable,  // busy, out of space, no memory, no file could be made...: nothing to blame
};

// Opens the database at `path` for reading and writing, creating it when absent, runs `setup`
// (CREATE TABLE IF NOT EXISTS ...) and a quick integrity check.
//
// Every file is kept in write-ahead-log mode with synchronous=NORMAL: a commit is whole in the
// log the moment it returns, whatever kills the process after (the operating system holds it);
// only a power cut may take back the last few. Nothing syncs per commit, only the log's
// checkpoints do, on a thread of their own (see WalCheckpointer.h), and the log is kept at close
// (no checkpoint then), so a start that writes a little syncs nothing. `setup` runs before the
// syncs are turned on: a new file's first pages, and the log's header with them, go out unsynced; a
// file torn there held nothing yet and fails its integrity check. Anything but a regular file at
// the path or at a companion's path is Damaged before SQLite sees it. A file that this call created
// is removed again when the open fails, so a failure (a full disk, say) leaves nothing behind to be
// taken for damage later. ":memory:" opens a database in memory. On success `db` is the open
// connection; otherwise it is null and `error` says why.
SqliteOpenResult OpenSqliteFile(const std::string& path, const std::string& setup, sqlite3*& db,
                                std::string& error);

// The pauses of 0.1 ms that statements of these connections waited out, another connection
// writing, since the process started.
long SqlitePausesWaited();

}  // namespace cardorin
