// The write-ahead log's checkpoints are made away from the thread that commits: that thread never
// syncs, however long the log grows, and what it committed is all there after the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "SqliteFile.h"
#include "SyncTally.h"
#include "TempDir.h"
#include "WalCheckpointer.h"

namespace cardorin {
namespace {

constexpr char kSchema[] = "CREATE TABLE IF NOT EXISTS rows (id INTEGER PRIMARY KEY, data BLOB)";

// Each commit adds pages of its own to the log (a row fills more than a page).
void CommitRows(sqlite3* db, int first, int count) {
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO rows VALUES (?1, randomblob(4096))", -1, &insert,
                               nullptr),
            SQLITE_OK);
  for (int i = first; i < first + count; ++i) {
    sqlite3_bind_int(insert, 1, i);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

// The log's length in pages as a new connection finds it, and the rows it reads.
void Inspect(const std::string& path, int& logPages, int& rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM rows", -1, &s, nullptr);
  rows = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  int copied = 0;
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST(WalCheckpointTest, ALongLogIsCheckpointedAndRestartedOffTheCommittingThread) {
  testing::TempDir tmp;
  const std::string path = tmp / "rows.sqlite";
  sqlite3* db = nullptr;
  std::string error;
  ASSERT_EQ(OpenSqliteFile(path, kSchema, db, error), SqliteOpenResult::Ok) << error;
  const int before = WalCheckpointsMade();
  const long syncsBefore = SyncsOnThisThread();

  CommitRows(db, 0, kWalCheckpointPages + 50);
  WaitForWalCheckpoints();
  EXPECT_GT(WalCheckpointsMade(), before);
  // The log was started over by the checkpointer: the next commits go to its start, and the
  // first of them writes the log's header without a sync here.
  CommitRows(db, kWalCheckpointPages + 50, 20);
  EXPECT_EQ(SyncsOnThisThread(), syncsBefore);
  int logPages = 0, rows = 0;
  Inspect(path, logPages, rows);
  EXPECT_EQ(rows, kWalCheckpointPages + 70);
  EXPECT_LT(logPages, 100);

  // A log left long at the end of a run is put into the database then; a short one is kept.
  CommitRows(db, kWalCheckpointPages + 70, 200);
  sqlite3_close(db);
  FinishWalCheckpoints();
  Inspect(path, logPages, rows);
  EXPECT_EQ(rows, kWalCheckpointPages + 270);
  EXPECT_LE(logPages, 1);
}

TEST(WalCheckpointTest, AShortLogAtTheEndOfARunIsLeftAsItIs) {
  testing::TempDir tmp;
  const std::string path = tmp / "rows.sqlite";
  sqlite3* db = nullptr;
  std::string error;
  ASSERT_EQ(OpenSqliteFile(path, kSchema, db, error), SqliteOpenResult::Ok) << error;
  CommitRows(db, 0, 20);
  sqlite3_close(db);
  const long syncsBefore = SyncsOnThisThread();
  FinishWalCheckpoints();
  EXPECT_EQ(SyncsOnThisThread(), syncsBefore);
  int logPages = 0, rows = 0;
  Inspect(path, logPages, rows);
  EXPECT_EQ(rows, 20);
  EXPECT_GE(logPages, 20);
}

}  // namespace
}  // namespace cardorin
