/*
 * These tests run the balance's store against a real temporary folder and check the two copies it
 * keeps: the "Cash" key in the preferences and playerinfo.dat. Most of them put one or both copies
 * into a given state, call Load or Save, and then read the raw key, the file's bytes and the log
 * to see what was done. NewRun stands for a restart, because it ends one set of stores before
 * opening another on the same folder. Some writes happen in the background, so those tests call
 * Flush before they look at the disk. The last two tests cover date and time texts kept in the
 * same preferences.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "CashFile.h"
#include "CashStore.h"
#include "FileSizeLimit.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "ReadOnlyFolder.h"
#include "SecurePrefStore.h"
#include "StoredDateTime.h"
#include "TempDir.h"

namespace cardorin {
namespace {

using testing::FolderEntries;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr int64_t kStart = 100000;

// The search with rfind at position 0 can match only at the start of a line, so the level must
// open the line while the text may stand anywhere in it.
bool Logged(const Log& log, const std::string& level, const std::string& text) {
  const auto lines = log.Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind(level + ": ", 0) == 0 && l.find(text) != std::string::npos;
  });
}

// One run of the game on a real data folder: the file system, the store and the balance's store.
struct GameRun {
  explicit GameRun(const std::string& dir)
      : files(dir, dir + "-cache", log), prefs(dir, log), cash(files, prefs, log, kStart) {}
  // Members are built in this order whatever the initialiser list says. The log is handed to the
  // other three and the two stores to cash, so each must be declared before its users; destruction
  // then runs the other way round.
  MemoryLog log{false};
  LocalFileSystem files;
  SecurePrefStore prefs;
  CashStore cash;
};

class CashStoreTest : public ::testing::Test {
 protected:
  void NewRun() {
    run.reset();  // the previous run ends before the next one opens the store
    run = std::make_unique<GameRun>(dir);
  }
  // A file that does not parse gives the lowest int64_t, which no test expects here as a balance,
  // so a broken file fails the comparison.
  int64_t FileBalance() {
    return DeserializeCashFile(ReadFile(file)).value_or(std::numeric_limits<int64_t>::min());
  }

  // Declared first because dir and file are derived from it and run opens its stores in that
  // folder. Being declared last, run is destroyed first, while the folder still exists.
  TempDir tmp;
  std::string dir = tmp / "data";
  std::string file = dir + "/playerinfo.dat";
  std::unique_ptr<GameRun> run = std::make_unique<GameRun>(dir);
};

TEST_F(CashStoreTest, FirstRunStartsWithTheStartingBalanceInBothCopies) {
  EXPECT_EQ(run->cash.Load(), kStart);
  run->files.Flush(true);  // written in the background
  EXPECT_EQ(ReadFile(file), SerializeCashFile(kStart));
  EXPECT_EQ(run->prefs.Raw("Cash"), "100000");
  EXPECT_EQ(run->cash.FilePath(), file);
}

TEST_F(CashStoreTest, AFirstRunMayWriteBothCopiesLaterAndAStartCutShortBeforeGivesTheSame) {
  std::vector<std::function<void()>> held;
  const CashStore::Later later = [&](std::function<void()> write) { held.push_back(write); };
  EXPECT_EQ(run->cash.Load(later), kStart);
  // Flushing first makes the next two checks meaningful: the writes are really held back, not just
  // waiting in the background queue.
  run->files.Flush(true);
  EXPECT_EQ(run->prefs.Raw("Cash"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(held.size(), 1u);
  NewRun();  // cut short before the held writes
  // The held write belongs to the run that has just ended, so it is dropped without being called.
  // The next Load must hand over a new one, which front() then finds.
  held.clear();
  EXPECT_EQ(run->cash.Load(later), kStart);
  held.front()();
  run->files.Flush(true);
  EXPECT_EQ(ReadFile(file), SerializeCashFile(kStart));
  EXPECT_EQ(run->prefs.Raw("Cash"), "100000");
}

TEST_F(CashStoreTest, ADeletedFileIsRebuiltFromTheKey) {
  run->prefs.SetLong("Cash", 4321);
  EXPECT_EQ(run->cash.Load(), 4321);
  run->files.Flush(true);
  EXPECT_EQ(FileBalance(), 4321);
  // The list is exact. A missing file is not damage, so no ".corrupt" entry may appear beside the
  // rebuilt one. The -shm and -wal files are SQLite's own and are there because the store is still
  // open.
  EXPECT_EQ(FolderEntries(dir),
            (std::vector<std::string>{"playerinfo.dat", "prefs.key", "prefs.sqlite",
                                      "prefs.sqlite-shm", "prefs.sqlite-wal"}));
}

TEST_F(CashStoreTest, TheFileWinsOverADifferentKeyWhichCatchesUpAtTheNextSave) {
  WriteFile(file, SerializeCashFile(777));
  run->prefs.SetLong("Cash", 5);
  EXPECT_EQ(run->cash.Load(), 777);
  EXPECT_EQ(run->prefs.Raw("Cash"), "5");  // the load neither reads nor writes the key
  run->cash.Save(780, true);
  EXPECT_EQ(run->prefs.Raw("Cash"), "780");
  EXPECT_EQ(FileBalance(), 780);
}

TEST_F(CashStoreTest, ASaveThatIsNotPersistentOnlyUpdatesTheKey) {
  run->cash.Save(900, true);
  // Leaves the key at 950 and the file at 900. Since the file wins at the next load, the 950 does
  // not outlast the restart below.
  run->cash.Save(950, false);
  EXPECT_EQ(run->prefs.Raw("Cash"), "950");
  EXPECT_EQ(FileBalance(), 900);
  NewRun();
  EXPECT_EQ(run->cash.Load(), 900);
}

TEST_F(CashStoreTest, BalancesSurviveARestart) {
  // Both ends of the allowed range are valid balances, and 123456789012 does not fit in 32 bits,
  // so a narrowing anywhere on the way to disk and back would show.
  for (int64_t cash : {int64_t{0}, CashStore::kMaxCash, int64_t{123456789012}}) {
    run->cash.Save(cash, true);
    NewRun();
    EXPECT_EQ(run->cash.Load(), cash);
  }
}

// Content that is there but holds no balance; the folder case stands for a file that cannot be
// read at all (even by root).
struct BadFile {
  const char* what;
  std::function<void(const std::string& path)> make;
};

Bytes RandomBytes(size_t n) {
  // The fixed seed makes the same "random" bytes on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  Bytes b(n);
  for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

Bytes WithoutCashMember() {
  Bytes b = SerializeCashFile(5);
  auto at = std::search(b.begin(), b.end(), std::begin("cash"), std::end("cash") - 1);
  // The replacement is as long as the name it overwrites, so all other bytes keep their places and
  // only the member's name is wrong.
  std::copy_n("coin", 4, at);
  return b;
}

Bytes WithLengthPastTheEnd() {
  Bytes b = SerializeCashFile(5);
  // A length of 127 counted from byte 23 would reach byte 150, far past the 60 bytes that are
  // kept.
  b[22] = 0x7F;  // the library name's length prefix
  b.resize(60);
  return b;
}

const BadFile kBadFiles[] = {
    {"truncated",
     [](auto& p) {
       Bytes b = SerializeCashFile(5);
       b.resize(b.size() - 4);
       WriteFile(p, b);
     }},
    {"random bytes", [](auto& p) { WriteFile(p, RandomBytes(145)); }},
    {"length prefix past the end", [](auto& p) { WriteFile(p, WithLengthPastTheEnd()); }},
    {"class without cash", [](auto& p) { WriteFile(p, WithoutCashMember()); }},
    {"zero bytes", [](auto& p) { WriteFile(p, {}); }},
    {"unreadable",
     [](auto& p) {
       // A folder under the file's name cannot be read as a file, and the entry inside keeps it
       // from being deleted by a plain, non-recursive remove.
       std::filesystem::create_directory(p);
       WriteFile(p + "/x", {1});
     }},
};

TEST_F(CashStoreTest, ADamagedFileIsKeptAsideAndTheKeyGivesTheBalance) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.what);
    // Starting from an empty folder lets each case expect the plain ".corrupt" name; a copy left
    // by the case before would push the new one to ".corrupt-2".
    std::filesystem::remove_all(dir);
    NewRun();
    run->prefs.SetLong("Cash", 4242);
    bad.make(file);
    const bool isFolder = std::filesystem::is_directory(file);
    const Bytes before = isFolder ? Bytes{} : ReadFile(file);

    EXPECT_EQ(run->cash.Load(), 4242);
    // There is no Flush before this read: after damage, the repaired file must already be on disk
    // when Load returns.
    EXPECT_EQ(FileBalance(), 4242);
    EXPECT_EQ(run->prefs.Raw("Cash"), "4242");
    const std::string aside = file + ".corrupt";
    EXPECT_EQ(std::filesystem::is_directory(aside), isFolder);
    if (!isFolder) {
      EXPECT_EQ(ReadFile(aside), before);
    }
    EXPECT_TRUE(Logged(run->log, "WARNING", "the balance is taken from the \"Cash\" key"));
    EXPECT_TRUE(Logged(run->log, "WARNING", "kept the damaged file as " + aside));

    NewRun();  // the repair holds
    EXPECT_EQ(run->cash.Load(), 4242);
  }
}

TEST_F(CashStoreTest, WithoutTheKeyADamagedFileGivesTheStartingBalance) {
  WriteFile(file, RandomBytes(20));
  EXPECT_EQ(run->cash.Load(), kStart);
  EXPECT_EQ(FileBalance(), kStart);
}

TEST_F(CashStoreTest, ABalanceOutsideZeroToTheLimitIsDamageInTheFileAndInTheKey) {
  // The first two values lie just outside each end of the range, and the other two are at or near
  // the limits of int64_t.
  const int64_t outside[] = {-1, CashStore::kMaxCash + 1, INT64_MAX - 15, INT64_MIN};
  for (const int64_t bad : outside) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(dir);
    NewRun();
    run->prefs.SetLong("Cash", 4242);
    WriteFile(file, SerializeCashFile(bad));
    EXPECT_EQ(run->cash.Load(), 4242);
    // The bytes still parse and give back the bad number, so it is Load that refuses the value,
    // not the parser. The file is set aside unchanged.
    EXPECT_EQ(DeserializeCashFile(ReadFile(file + ".corrupt")), bad);
    EXPECT_TRUE(Logged(run->log, "WARNING", "holds the balance " + std::to_string(bad)));

    // The file gone and the key out of range too: the starting balance, in both copies.
    run->prefs.SetLong("Cash", bad);
    // With the file missing, Load falls back to the key, finds that out of range as well and ends
    // at the starting balance. This path writes in the background, hence the Flush.
    std::filesystem::remove(file);
    EXPECT_EQ(run->cash.Load(), kStart);
    run->files.Flush(true);
    EXPECT_EQ(FileBalance(), kStart);
    EXPECT_EQ(run->prefs.Raw("Cash"), "100000");
    EXPECT_TRUE(
        Logged(run->log, "WARNING", "the \"Cash\" key holds the balance " + std::to_string(bad)));
  }
}

TEST_F(CashStoreTest, ALinkInPlaceOfTheFileIsNeitherReadNorWrittenThrough) {
  const std::string outside = tmp / "outside.dat";
  // The target holds a valid balance, so following the link would give 999999 and not 4242.
  WriteFile(outside, SerializeCashFile(999999));
  run->prefs.SetLong("Cash", 4242);
  std::filesystem::create_symlink(outside, file);
  EXPECT_EQ(run->cash.Load(), 4242);
  // is_symlink looks at the entry itself, so this shows that the link was moved aside and not a
  // copy of what it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(file + ".corrupt"));
  EXPECT_EQ(FileBalance(), 4242);
  EXPECT_EQ(DeserializeCashFile(ReadFile(outside)), 999999);
  EXPECT_TRUE(Logged(run->log, "WARNING", "is a symbolic link"));
}

TEST_F(CashStoreTest, AnOlderDamagedFileKeptAsideIsNeverReplaced) {
  WriteFile(file + ".corrupt", {1});
  WriteFile(file + ".corrupt-2", {2});
  // A single byte is no valid cash file. The names ".corrupt" and ".corrupt-2" are taken, so this
  // one must go to ".corrupt-3".
  WriteFile(file, {3});
  run->cash.Load();
  EXPECT_EQ(ReadFile(file + ".corrupt"), Bytes{1});
  EXPECT_EQ(ReadFile(file + ".corrupt-2"), Bytes{2});
  EXPECT_EQ(ReadFile(file + ".corrupt-3"), Bytes{3});
}

TEST_F(CashStoreTest, AFullDiskAtSaveTimeKeepsThePreviousBalanceReadable) {
  run->cash.Save(5000, true);
  {
    // The object lives only for this block, so the checks and the new run below come after its
    // destructor.
    testing::FileSizeLimit full(64);  // smaller than the cash file
    run->cash.Save(6000, true);
  }
  EXPECT_TRUE(Logged(run->log, "ERROR", "the balance 6000 was not written"));
  EXPECT_EQ(FileBalance(), 5000);
  NewRun();
  EXPECT_EQ(run->cash.Load(), 5000);
  // The exact list also shows that the failed save left no partial file behind and that the old
  // file was not treated as damaged.
  EXPECT_EQ(FolderEntries(dir),
            (std::vector<std::string>{"playerinfo.dat", "prefs.key", "prefs.sqlite",
                                      "prefs.sqlite-shm", "prefs.sqlite-wal"}));
}

TEST_F(CashStoreTest, AReadOnlyFolderAtSaveTimeKeepsThePreviousBalanceReadable) {
  run->cash.Save(5000, true);
  {
    testing::ReadOnlyFolder readOnly(dir);
    // Shows first that writing really fails here; otherwise the save below would succeed and the
    // test would prove nothing.
    ASSERT_FALSE(run->files.WriteAllBytes(dir + "/probe", {1})) << "the folder is still writable";
    run->cash.Save(6000, true);
    EXPECT_EQ(run->cash.Load(), 5000);  // readable while the folder stays read-only
  }
  EXPECT_TRUE(Logged(run->log, "ERROR", "the balance 6000 was not written"));
  NewRun();
  EXPECT_EQ(run->cash.Load(), 5000);
}

TEST(StoredDateTimeTest, AKeyReadsBackToTheSecondAndBadTextReadsAsTheDefault) {
  TempDir tmp;
  MemoryLog log{false};
  SecurePrefStore prefs(tmp.path(), log);
  const DateTime def = DateTime::FromCivil({2026, 3, 1, 12, 0, 0});
  const DateTime when = DateTime::FromCivil({2025, 12, 31, 23, 59, 58});

  EXPECT_EQ(GetStoredDateTime(prefs, "BonusTime", def, &log), def);
  // The added ticks are a fraction of a second. The stored text keeps whole seconds, so the value
  // reads back as `when`.
  prefs.SetString("BonusTime", ToStoredText(when.AddTicks(1234567)));
  EXPECT_EQ(GetStoredDateTime(prefs, "BonusTime", def, &log), when);
  prefs.SetString("BonusTime", "");
  EXPECT_EQ(GetStoredDateTime(prefs, "BonusTime", def, &log), def);
  // Neither a missing key nor an empty text counts as damage, so both give the default without a
  // warning.
  EXPECT_FALSE(Logged(log, "WARNING", "BonusTime"));

  // Each text breaks the format in its own way: another date style, a day that does not exist, a
  // space for the T, hour 24, and no date at all.
  for (const char* bad : {"12/31/2025 11:59:58 PM", "2025-02-30T00:00:00", "2025-12-31 23:59:58",
                          "2025-12-31T24:00:00", "garbage"}) {
    prefs.SetString("PlayedSince", bad);
    EXPECT_EQ(GetStoredDateTime(prefs, "PlayedSince", def, &log), def) << bad;
    EXPECT_TRUE(Logged(log, "WARNING", std::string("\"PlayedSince\" holds \"") + bad)) << bad;
  }
  EXPECT_EQ(ParseStoredTextOr("x", def), def);
  EXPECT_EQ(ParseStoredTextOr(ToStoredText(when), def), when);
}

// The start-up's pattern for "PlayedSince" and "BonusTime": read with a default, write back.
TEST(StoredDateTimeTest, AWrittenBackValueHoldsOverRestartsAndRepairsABadText) {
  TempDir tmp;
  MemoryLog log{false};
  const DateTime first = DateTime::FromCivil({2026, 1, 1, 8, 0, 0});
  // Each call opens its own store and closes it on return, so calling it again acts as a restart
  // at the given time.
  auto start = [&](DateTime now) {
    SecurePrefStore prefs(tmp.path(), log);
    const DateTime t = GetStoredDateTime(prefs, "PlayedSince", now, &log);
    prefs.SetString("PlayedSince", ToStoredText(t));
    return t;
  };
  for (int run = 0; run < 5; ++run) EXPECT_EQ(start(first.AddHours(run * 24)), first) << run;

  // The temporary store is destroyed at the end of this statement, before start opens the folder
  // again.
  SecurePrefStore(tmp.path(), log).SetString("PlayedSince", "1/1/2026 8:00:00 AM");
  const DateTime repairedAt = first.AddHours(200);
  EXPECT_EQ(start(repairedAt), repairedAt);
  // An hour later the default would be a new time, so getting repairedAt shows that the repaired
  // text was written back.
  EXPECT_EQ(start(repairedAt.AddHours(1)), repairedAt);
}

}  // namespace
}  // namespace cardorin
