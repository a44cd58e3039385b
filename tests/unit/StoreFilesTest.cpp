// The SQLite files of the data folder together: what a failed first start leaves behind, and
// what a damaged file that cannot be kept aside is said to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "NotificationDatabase.h"
#include "SandboxDatabase.h"
#include "SecurePrefStore.h"
#include "TempDir.h"

namespace cardorin {
namespace {

using testing::FolderEntries;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kSchema[] = "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY);";

int LinesWith(const Log& log, const std::string& text) {
  const auto lines = log.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

// Every SQLite store of one run on the folder; true when each of them keeps its records on disk.
bool OpenEveryStore(const std::string& dir, LocalFileSystem& files, Log& log) {
  SecurePrefStore prefs(dir, log);
  NotificationDatabase notifications(log);
  notifications.Open(dir + "/notifications.sqlite");
  SandboxDatabase sandbox;
  sandbox.Open(&files, "sandbox_store.db", kSchema, log);
  return prefs.IsAvailable() && notifications.persistent() && sandbox.persistent();
}

TEST(StoreFilesTest, AFullDiskAtTheFirstStartLeavesNothingALaterStartTakesForDamage) {
  TempDir tmp;
  const std::string dir = tmp / "data";
  MemoryLog log(false);
  LocalFileSystem files(dir, tmp / "cache", log);
  {
    testing::FileSizeLimit full(32);  // room for the key, none for a database
    EXPECT_FALSE(OpenEveryStore(dir, files, log));
  }
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"prefs.key"});

  EXPECT_TRUE(OpenEveryStore(dir, files, log));
  EXPECT_EQ(LinesWith(log, "corrupt"), 0);
  EXPECT_EQ(LinesWith(log, "damaged"), 0);
  // Each file with the write-ahead log and its index, which stay between runs.
  EXPECT_EQ(FolderEntries(dir),
            (std::vector<std::string>{"notifications.sqlite", "notifications.sqlite-shm",
                                      "notifications.sqlite-wal", "prefs.key", "prefs.sqlite",
                                      "prefs.sqlite-shm", "prefs.sqlite-wal", "sandbox_store.db",
                                      "sandbox_store.db-shm", "sandbox_store.db-wal"}));
}

TEST(StoreFilesTest, ADamagedFileIsSaidToBeKeptAsideOnlyOnceItIs) {
  TempDir tmp;
  const std::string dir = tmp / "data";
  MemoryLog log(false);
  LocalFileSystem files(dir, tmp / "cache", log);
  const std::vector<uint8_t> damaged(4096, 'x'), older = {1, 2, 3};
  WriteFile(dir + "/sandbox_store.db", damaged);
  WriteFile(dir + "/sandbox_store.db.corrupt", older);  // the name is taken
  SandboxDatabase sandbox;
  sandbox.Open(&files, "sandbox_store.db", kSchema, log);
  EXPECT_FALSE(sandbox.persistent());
  EXPECT_TRUE(sandbox.Exec("INSERT INTO records (id) VALUES (1)"));  // in memory for this run
  EXPECT_EQ(ReadFile(dir + "/sandbox_store.db"), damaged);
  EXPECT_EQ(ReadFile(dir + "/sandbox_store.db.corrupt"), older);
  EXPECT_EQ(LinesWith(log, "it is kept as"), 0);
  EXPECT_EQ(LinesWith(log, "nor kept aside as sandbox_store.db.corrupt"), 1);

  std::filesystem::remove(dir + "/sandbox_store.db.corrupt");
  SandboxDatabase again;
  again.Open(&files, "sandbox_store.db", kSchema, log);
  EXPECT_TRUE(again.persistent());
  EXPECT_EQ(ReadFile(dir + "/sandbox_store.db.corrupt"), damaged);
  EXPECT_EQ(LinesWith(log, "it is kept as sandbox_store.db.corrupt"), 1);
}

}  // namespace
}  // namespace cardorin
