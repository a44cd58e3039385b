/*
 * Exercises file storage against real folders under a temporary directory: the data and cache
 * folders made at start, reads, atomic-looking replacement, renames, queued writes and the default
 * paths. The fixture's tests go through one LocalFileSystem and then check three things: the
 * returned value, what lies on disk, and the lines in the shared log. Failures are provoked with
 * real obstacles, such as a file where a folder is needed, a link, a FIFO or a size limit. The
 * default-path test needs no fixture and swaps environment variables instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "Fifo.h"
#include "FileSizeLimit.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "TempDir.h"

namespace cardorin {
namespace {

using testing::FolderEntries;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// rfind with position 0 can match only at the start of the line, so the level must be the line's
// prefix, while the text may stand anywhere after it.
bool HasLineContaining(const Log& log, const std::string& level, const std::string& text) {
  for (const std::string& line : log.Lines())
    if (line.rfind(level + ": ", 0) == 0 && line.find(text) != std::string::npos) return true;
  return false;
}

class LocalFileSystemTest : public ::testing::Test {
 protected:
  // Declaration order matters: tmp and log are built before files, which is given both, and are
  // destroyed after it.
  TempDir tmp;
  MemoryLog log{false};
  LocalFileSystem files{tmp / "data", tmp / "cache", log};
  std::string file = tmp / "data/playerinfo.dat";
};

TEST_F(LocalFileSystemTest, CreatesMissingFoldersForTheOwnerOnly) {
  TempDir other;
  LocalFileSystem nested(other / "a/b/data/", other / "a/cache", log);
  // The trailing slash passed in is gone from the reported path, so callers can append "/name" to
  // it.
  EXPECT_EQ(nested.PersistentDataPath(), other / "a/b/data");
  for (const std::string& dir : {other / "a/b/data", other / "a/cache"}) {
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask keeps the nine permission bits and drops the file type; 0700 leaves group and
    // others without access.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
  }
}

TEST_F(LocalFileSystemTest, AFolderThatCannotBeMadeIsLoggedNotFatal) {
  // A regular file stands where a parent folder is needed, so "plain/data" cannot be created; the
  // constructor still returns, and the failure shows up in the log and in later writes.
  WriteFile(tmp / "plain", {1});
  LocalFileSystem broken(tmp / "plain/data", tmp / "cache", log);
  EXPECT_TRUE(HasLineContaining(log, "ERROR", tmp / "plain"));
  EXPECT_FALSE(broken.WriteAllBytes(tmp / "plain/data/x", {1, 2}));
}

TEST_F(LocalFileSystemTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  // The first content is longer on purpose: 3 bytes written over 300 without cutting the file
  // would leave 297 old ones behind.
  ASSERT_TRUE(files.WriteAllBytes(file, Bytes(300, 7)));
  ASSERT_TRUE(files.WriteAllBytes(file, {1, 2, 3}));
  EXPECT_EQ(files.ReadAllBytes(file), (Bytes{1, 2, 3}));
  EXPECT_EQ(FolderEntries(files.PersistentDataPath()), std::vector<std::string>{"playerinfo.dat"});
  ASSERT_TRUE(files.WriteAllBytes(file, {}));
  // An empty file reads as empty bytes, which is distinct from the nullopt a missing file gives.
  EXPECT_EQ(files.ReadAllBytes(file), Bytes{});
}

TEST_F(LocalFileSystemTest, MissingPathsAndFoldersDoNotReadAsFiles) {
  EXPECT_FALSE(files.Exists(file));
  EXPECT_EQ(files.ReadAllBytes(file), std::nullopt);
  std::filesystem::create_directory(file);
  // Exists answers for a folder too, so true does not promise that ReadAllBytes will return
  // anything.
  EXPECT_TRUE(files.Exists(file));
  EXPECT_EQ(files.ReadAllBytes(file), std::nullopt);
}

TEST_F(LocalFileSystemTest, OnlyARegularFileIsReadNeverThroughALinkAndNeverWaitedOn) {
  const std::string outside = tmp / "outside";
  WriteFile(outside, {4, 2});
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  // The second link points at nothing, yet Exists must still be true for it: the link itself
  // counts, not its target.
  const Case cases[] = {
      {"is a symbolic link", [&] { std::filesystem::create_symlink(outside, file); }},
      {"is a symbolic link", [&] { std::filesystem::create_symlink(tmp / "nothing", file); }},
      {"is a folder", [&] { std::filesystem::create_directory(file); }},
  };
  for (const Case& c : cases) {
    // remove_all deletes a link and not what it points to, so "outside" survives from one case to
    // the next.
    std::filesystem::remove_all(file);
    c.make();
    EXPECT_TRUE(files.Exists(file));
    EXPECT_EQ(files.ReadAllBytes(file), std::nullopt) << c.what;
    EXPECT_TRUE(HasLineContaining(log, "WARNING", file + " " + c.what)) << c.what;
  }
  std::filesystem::remove_all(file);
  testing::MakeFifo(file);
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here; the
  // read has to give up at once with nullopt.
  testing::ExpectNoWaitOn(file, [&] { EXPECT_EQ(files.ReadAllBytes(file), std::nullopt); });
  EXPECT_TRUE(HasLineContaining(log, "WARNING", file + " is a FIFO"));
}

TEST_F(LocalFileSystemTest, WriteOverALinkReplacesTheLinkAndNeverWritesThroughIt) {
  const std::string outside = tmp / "outside";
  WriteFile(outside, {4, 2});
  std::filesystem::create_symlink(outside, file);
  ASSERT_TRUE(files.WriteAllBytes(file, {7}));
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(files.ReadAllBytes(file), Bytes{7});
  // The link's target keeps its two bytes, which shows that the write replaced the folder entry
  // and did not follow it.
  EXPECT_EQ(ReadFile(outside), (Bytes{4, 2}));
}

TEST_F(LocalFileSystemTest, WriteIntoAFolderThatIsAFileFailsAndSaysWhy) {
  WriteFile(tmp / "data/notafolder", {9});
  EXPECT_FALSE(files.WriteAllBytes(tmp / "data/notafolder/playerinfo.dat", {1}));
  EXPECT_TRUE(HasLineContaining(log, "ERROR", "notafolder"));
  EXPECT_EQ(ReadFile(tmp / "data/notafolder"), Bytes{9});
}

TEST_F(LocalFileSystemTest, WriteOverAFolderFailsAndKeepsIt) {
  std::filesystem::create_directory(file);
  EXPECT_FALSE(files.WriteAllBytes(file, {1}));
  EXPECT_TRUE(std::filesystem::is_directory(file));
  // The only entry left is the folder itself, so the failed write cleaned up its temporary file.
  EXPECT_EQ(FolderEntries(files.PersistentDataPath()), std::vector<std::string>{"playerinfo.dat"});
}

TEST_F(LocalFileSystemTest, FullDiskKeepsTheOldBytesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(files.WriteAllBytes(file, Bytes(100, 5)));
  {
    // With a limit of 64 bytes the 200-byte write cannot finish; the braces end the limit before
    // the checks below.
    testing::FileSizeLimit full(64);
    EXPECT_FALSE(files.WriteAllBytes(file, Bytes(200, 6)));
  }
  EXPECT_EQ(files.ReadAllBytes(file), Bytes(100, 5));
  EXPECT_EQ(FolderEntries(files.PersistentDataPath()), std::vector<std::string>{"playerinfo.dat"});
  EXPECT_TRUE(HasLineContaining(log, "ERROR", "write"));
}

TEST_F(LocalFileSystemTest, RenameMovesAsideButNeverReplaces) {
  ASSERT_TRUE(files.WriteAllBytes(file, {1}));
  ASSERT_TRUE(files.WriteAllBytes(file + ".corrupt", {2}));
  // The plain POSIX rename would silently replace an existing target, losing an earlier file set
  // aside; here the taken name gives false and both files stay.
  EXPECT_FALSE(files.Rename(file, file + ".corrupt"));
  EXPECT_EQ(files.ReadAllBytes(file + ".corrupt"), Bytes{2});
  EXPECT_TRUE(files.Rename(file, file + ".corrupt-2"));
  EXPECT_FALSE(files.Exists(file));
  EXPECT_EQ(files.ReadAllBytes(file + ".corrupt-2"), Bytes{1});
  EXPECT_FALSE(files.Rename(tmp / "data/none", tmp / "data/other"));
}

TEST_F(LocalFileSystemTest, StartSweepsTemporaryFilesOfInterruptedWritesOnly) {
  // "keep.tmp-abcdef" lacks the leading dot of a temporary name such as
  // ".playerinfo.dat.tmp-Ab12Cd", so the sweep must leave it alone.
  const std::vector<std::string> kept = {"keep.tmp-abcdef", "playerinfo.dat", "prefs.sqlite"};
  for (const std::string& name : kept) WriteFile(tmp / ("data/" + name), {1});
  WriteFile(tmp / "data/.playerinfo.dat.tmp-Ab12Cd", {1});
  WriteFile(tmp / "data/.prefs.key.tmp-zzzzzz", {1});
  // Constructing a second file system over the same folder is what runs the sweep.
  LocalFileSystem again(tmp / "data", tmp / "cache", log);
  EXPECT_EQ(FolderEntries(tmp / "data"), kept);
}

// Sets an environment variable for its own lifetime, or unsets it when value is null, and then
// restores the earlier state, including "not set". The name is kept as a pointer, so it must
// outlive the object; string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDirsTest, FollowTheXdgBaseFoldersWithTheHomeFolderAsFallback) {
  struct Case {
    const char* data;
    const char* cache;
    std::string wantData, wantCache;
  };
  // Unset, empty and relative values all fall back to folders under HOME; only an absolute path is
  // used, with "/cardorin" appended.
  const Case cases[] = {
      {"/x/data", "/y/cache", "/x/data/cardorin", "/y/cache/cardorin"},
      {nullptr, nullptr, "/home/p/.local/share/cardorin", "/home/p/.cache/cardorin"},
      {"", "", "/home/p/.local/share/cardorin", "/home/p/.cache/cardorin"},
      {"relative", "rel", "/home/p/.local/share/cardorin", "/home/p/.cache/cardorin"},
  };
  ScopedEnv home("HOME", "/home/p");
  for (const Case& c : cases) {
    ScopedEnv data("XDG_DATA_HOME", c.data);
    ScopedEnv cache("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(DefaultDataDir(), c.wantData);
    EXPECT_EQ(DefaultCacheDir(), c.wantCache);
  }
}

}  // namespace
}  // namespace cardorin

namespace cardorin {
namespace {

// Queued writes land in the order asked, off the caller's thread; reading a path waits for its
// writes; each one's outcome reaches the caller only when it asks (Complete or Flush), a failed
// one as false with the file left as it was.
TEST_F(LocalFileSystemTest, QueuedWritesLandInOrderAndReportOnTheCallersThread) {
  const std::string path = files.PersistentDataPath() + "/playerinfo.dat";
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::pair<int, bool>> reports;
  // Write i stores i bytes of value i, so the content tells which write came last: 20 bytes of 20.
  // The callback captures i by value because it runs after the loop has moved on.
  for (int i = 1; i <= 20; ++i)
    files.QueueWrite(path, Bytes(static_cast<size_t>(i), static_cast<uint8_t>(i)),
                     [&, i](bool written) {
                       EXPECT_EQ(std::this_thread::get_id(), caller);
                       reports.emplace_back(i, written);
                     });
  EXPECT_EQ(files.ReadAllBytes(path), Bytes(20, 20));  // waits for the last of them
  // The read above waited for the bytes, but the reports are collected here, on the calling
  // thread.
  files.Flush(false);
  ASSERT_EQ(reports.size(), 20u);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(reports[i - 1], std::make_pair(i, true));

  reports.clear();
  {
    testing::FileSizeLimit full(8);
    files.QueueWrite(path, Bytes(64, 1), [&](bool written) { reports.emplace_back(0, written); });
    // Flushing inside the braces makes the write happen while the 8-byte limit holds; later it
    // could succeed.
    files.Flush(true);
  }
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_EQ(files.ReadAllBytes(path), Bytes(20, 20));
}

}  // namespace
}  // namespace cardorin
