/*
 * Runs SecurePrefStore against real files in a temporary folder and checks what it returns, what
 * it logs and what it leaves on disk. The fixture opens a store before the test body; a typical
 * test writes through it, closes it, alters the files directly and opens another store on the same
 * folder. OutsideEditor changes rows through a separate SQLite connection, bypassing the store.
 * Stores made by Open() share one MemoryLog, so warning counts add up over a test. Tests that swap
 * or damage files close the store first, because assigning a new one opens it before the old one
 * closes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "Fifo.h"
#include "MemoryLog.h"
#include "SecurePrefStore.h"
#include "TempDir.h"

namespace cardorin {
namespace {

using testing::FolderEntries;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Blob = std::vector<uint8_t>;

// Reaches into the store's file the way a player with a SQLite editor would.
class OutsideEditor {
 public:
  // This is a connection separate from the store's, so a change made here shows up at the next
  // read of a store that is still open.
  explicit OutsideEditor(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  // sqlite3_close refuses while statements are outstanding, which is why the methods below
  // finalize theirs before returning.
  ~OutsideEditor() { sqlite3_close(db_); }

  // Sorting by id makes the order repeatable, but ids do not show the key names, so a test with
  // several rows cannot tell which row belongs to which key.
  std::vector<std::pair<Blob, Blob>> Rows() {
    std::vector<std::pair<Blob, Blob>> rows;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT id, value FROM prefs ORDER BY id", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) rows.emplace_back(Column(s, 0), Column(s, 1));
    sqlite3_finalize(s);
    return rows;
  }
  void SetValue(const Blob& id, const Blob& value) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "UPDATE prefs SET value = ?2 WHERE id = ?1", -1, &s, nullptr);
    // The numbers follow ?1 and ?2 rather than their order in the SQL, so the id is 1 although it
    // appears last. SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_blob(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    // An UPDATE that matches no row also ends in SQLITE_DONE, so this shows only that the
    // statement ran. Pass an id obtained from Rows().
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
  }
  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), 0); }

 private:
  // Copies the bytes out because SQLite's pointer is good only until the next step or finalize. A
  // zero-length blob comes back as a null pointer with size 0, which gives an empty Blob. Columns
  // count from 0, while bound parameters count from 1.
  static Blob Column(sqlite3_stmt* s, int i) {
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, i));
    return Blob(p, p + sqlite3_column_bytes(s, i));
  }
  sqlite3* db_ = nullptr;
};

// Calling rfind with position 0 tests only the start of the line, so the level must be its prefix
// while the text may stand anywhere. An empty text matches any line, so ("WARNING", "") counts all
// warnings.
int CountLines(const Log& log, const std::string& level, const std::string& text) {
  const auto lines = log.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind(level + ": ", 0) == 0 && l.find(text) != std::string::npos;
  }));
}

class PrefStoreTest : public ::testing::Test {
 protected:
  // Returns a further store on the same folder and leaves the fixture's own alone, so two can be
  // alive at once.
  std::unique_ptr<SecurePrefStore> Open() { return std::make_unique<SecurePrefStore>(dir, log); }

  // The order of these members matters. They are initialised from top to bottom, and Open() needs
  // dir and log ready; they are destroyed in reverse, so the store closes before its log and
  // folder go.
  TempDir tmp;
  std::string dir = tmp / "data";
  std::string db = dir + "/prefs.sqlite";
  MemoryLog log{false};
  std::unique_ptr<SecurePrefStore> store = Open();
};

TEST_F(PrefStoreTest, AbsentKeysReadAsTheirDefaults) {
  EXPECT_TRUE(store->IsAvailable());
  EXPECT_EQ(store->GetInt("PlayCount", 7), 7);
  EXPECT_EQ(store->GetLong("Cash", 100000), 100000);
  EXPECT_EQ(store->GetString("isSound", "True"), "True");
  // Raw takes no default, so it is the call that tells an absent key from a stored value.
  EXPECT_EQ(store->Raw("Banner"), std::nullopt);
}

// Each text is stored as a string and read back at both widths. The default of -1 marks a refusal,
// which is why no row uses -1 as a valid number.
TEST_F(PrefStoreTest, IntegersAreReadOnlyFromStrictDecimalTextOfTheirWidth) {
  struct Case {
    std::string text;
    int32_t asInt;   // default -1
    int64_t asLong;  // default -1
  };
  // The limits are tested on both sides: 2147483647 fits both widths, while 2147483648 is one too
  // many for GetInt, which gives -1, and still reads in full through GetLong.
  const Case cases[] = {
      {"", -1, -1},
      {"abc", -1, -1},
      {"12", 12, 12},
      {"-5", -5, -5},
      {"0", 0, 0},
      {"-0", 0, 0},
      {"007", 7, 7},
      {"+5", -1, -1},
      {" 5", -1, -1},
      {"5 ", -1, -1},
      {"-", -1, -1},
      {"--1", -1, -1},
      {"1e3", -1, -1},
      {"0x10", -1, -1},
      {"1.0", -1, -1},
      {"\xd9\xa3", -1, -1},  // an Arabic-Indic digit
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", -1, 2147483648},
      {"-2147483648", INT32_MIN, -2147483648LL},
      {"-2147483649", -1, -2147483649LL},
      {"9223372036854775807", -1, INT64_MAX},
      {"9223372036854775808", -1, -1},
      {"-9223372036854775808", -1, INT64_MIN},
      {"-9223372036854775809", -1, -1},
      {"99999999999999999999999", -1, -1},
  };
  for (const Case& c : cases) {
    store->SetString("Bet", c.text);
    EXPECT_EQ(store->GetInt("Bet", -1), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(store->GetLong("Bet", -1), c.asLong) << '"' << c.text << '"';
  }
}

TEST_F(PrefStoreTest, ALongReadsAsAnIntOnlyWhenItFitsThirtyTwoBits) {
  store->SetLong("Bet", 3000000000);
  // 3000000000 is above 2147483647, so the default comes back, not the wrapped value -1294967296.
  EXPECT_EQ(store->GetInt("Bet", 0), 0);
  EXPECT_EQ(store->GetLong("Bet", 0), 3000000000);
  store->SetLong("Bet", 250000);
  EXPECT_EQ(store->GetInt("Bet", 0), 250000);
  store->SetInt("Bet", -12);
  // Integers are kept as decimal text, which is what lets GetInt, GetLong and Raw read the same
  // entry.
  EXPECT_EQ(store->Raw("Bet"), "-12");
}

TEST_F(PrefStoreTest, StringsAreKeptUnchangedAndTheEmptyTextReadsAsTheDefault) {
  const std::string prices = "$ 1.99|$ 4.99|$ 9.99|$ 19.99|$ 49.99|$ 99.99";
  store->SetString("Prices", prices);
  EXPECT_EQ(store->GetString("Prices", "x"), prices);
  store->SetString("Banner", "");
  // A stored empty text is still present for Raw; only GetString treats it like an absent key.
  EXPECT_EQ(store->Raw("Banner"), "");
  EXPECT_EQ(store->GetString("Banner", "default"), "default");
  // The explicit length is needed because the text starts with a zero byte, where a plain C string
  // would end. The literal has 27 bytes, and 28 takes in its terminator, so the string has a zero
  // byte at both ends.
  const std::string odd("\0'; DROP TABLE prefs; --\xe2\x82\xac", 28);
  store->SetString(odd, odd);
  EXPECT_EQ(store->Raw(odd), odd);
  // The earlier entry still reads back, so the SQL inside the odd key was handled as data.
  EXPECT_EQ(store->GetString("Prices", "x"), prices);
}

TEST_F(PrefStoreTest, EverySetIsOnDiskForTheNextRunAtOnce) {
  store->SetLong("Cash", 123456789012);
  store->SetString("isMusic", "False");
  // A second run opens the same file while the first is still alive and never closed it.
  auto next = Open();
  // Reading through the second store proves the value reached the file; the first could have
  // answered from memory.
  EXPECT_EQ(next->GetLong("Cash", 0), 123456789012);
  EXPECT_EQ(next->GetString("isMusic", "True"), "False");
  EXPECT_EQ(CountLines(log, "WARNING", ""), 0);
}

TEST_F(PrefStoreTest, ANewStoreOpenedWhenWrittenIsMadeAtItsFirstWriteOnly) {
  // The fixture's store has already made the folder, so it must be closed and its files removed to
  // get a true first run.
  store.reset();
  std::filesystem::remove_all(dir);
  auto later = std::make_unique<SecurePrefStore>(dir, log, true);
  EXPECT_EQ(later->GetLong("Cash", 5), 5);
  EXPECT_EQ(later->Raw("Journal"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir)) << "nothing made for a read";
  later->SetLong("Cash", 7);
  EXPECT_EQ(later->GetLong("Cash", 5), 7);
  later.reset();

  // A store with anything of its own in the folder opens at once: its values as they stand, or
  // a new database beside what SQLite left of a lost one.
  SecurePrefStore again(dir, log, true);
  // Nothing has been written through this store yet, so it is the existing content of the folder
  // that made it open.
  EXPECT_TRUE(again.IsAvailable());
  EXPECT_EQ(again.GetLong("Cash", 5), 7);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Only a leftover log lies here, with no database beside it. The folder is not empty, so the
  // store opens at once even though opening on demand was asked for.
  WriteFile(db + "-wal", {1, 2, 3});
  EXPECT_TRUE(SecurePrefStore(dir, log, true).IsAvailable());
}

TEST_F(PrefStoreTest, TheKeyFileIsThirtyTwoBytesForTheOwnerOnly) {
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/prefs.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 32);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The store is still open here, so SQLite's -wal and -shm files belong in the list. The exact
  // match also rules out any leftover temporary file.
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"prefs.key", "prefs.sqlite",
                                                          "prefs.sqlite-shm", "prefs.sqlite-wal"}));
}

TEST_F(PrefStoreTest, NeitherKeyNamesNorValuesAreStoredInTheClear) {
  store->SetString("PlayedSince", "2024-05-01T10:00:00");
  store->SetLong("WinTotal", 987654321);
  store.reset();
  const Blob file = ReadFile(db);
  for (const std::string needle : {"PlayedSince", "WinTotal", "2024-05-01", "987654321"})
    EXPECT_EQ(std::search(file.begin(), file.end(), needle.begin(), needle.end()), file.end())
        << needle;
  // Two rows show that both entries were saved, so the search did not come up empty merely because
  // nothing was written.
  EXPECT_EQ(OutsideEditor(db).Rows().size(), 2u);
}

TEST_F(PrefStoreTest, AValueEditedOutsideTheGameReadsAsAbsentAndIsLoggedOnce) {
  store->SetLong("Cash", 5000);
  OutsideEditor editor(db);
  const auto rows = editor.Rows();
  ASSERT_EQ(rows.size(), 1u);
  Blob edited = rows[0].second;
  // Flipping one bit keeps the length, so only a check of the content can notice the change.
  edited.back() ^= 1;
  editor.SetValue(rows[0].first, edited);
  EXPECT_EQ(store->GetLong("Cash", 100000), 100000);
  EXPECT_EQ(store->Raw("Cash"), std::nullopt);
  // The value was read twice above, by GetLong and by Raw, yet one warning is expected.
  EXPECT_EQ(CountLines(log, "WARNING", "\"Cash\""), 1);

  // Plain decimal text, which would be a valid number if it were read unsealed, must be refused as
  // well.
  const std::string forged = "999999999";
  editor.SetValue(rows[0].first, Blob(forged.begin(), forged.end()));
  EXPECT_EQ(store->GetLong("Cash", 100000), 100000);
  // A bad row does not block its key: the next set replaces it and the value reads normally again.
  store->SetLong("Cash", 6000);
  EXPECT_EQ(store->GetLong("Cash", 0), 6000);
}

// Both blobs are genuine and unaltered, so they can fail only because a value is bound to the key
// it was saved under. Swapping both ways avoids having to know which row is which.
TEST_F(PrefStoreTest, ValuesSwappedBetweenKeysFailAuthentication) {
  store->SetInt("PlayCount", 1);
  store->SetInt("BlackjackCount", 2);
  OutsideEditor editor(db);
  const auto rows = editor.Rows();
  ASSERT_EQ(rows.size(), 2u);
  editor.SetValue(rows[0].first, rows[1].second);
  editor.SetValue(rows[1].first, rows[0].second);
  EXPECT_EQ(store->GetInt("PlayCount", 0), 0);
  EXPECT_EQ(store->GetInt("BlackjackCount", 0), 0);
}

// Builds a database that starts out valid and breaks off partway. The store is closed by the inner
// block before the checkpoint, so it cannot hold the log back.
Blob TruncatedRealDatabase() {
  TempDir other;
  {
    MemoryLog quiet(false);
    SecurePrefStore big(other.path(), quiet);
    for (int i = 0; i < 400; ++i) big.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  // Its pages out of the log into the file first, as a checkpoint puts them.
  const std::string file = other / "prefs.sqlite";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Blob bytes = ReadFile(file);
  // 400 values of 100 characters are 40000 bytes before any overhead, so a smaller file would mean
  // the log had not been copied in.
  EXPECT_GT(bytes.size(), 40000u);
  // A database file is a whole number of pages; half of it plus 100 bytes ends inside a page.
  bytes.resize(bytes.size() / 2 + 100);
  return bytes;
}

TEST_F(PrefStoreTest, ADamagedDatabaseIsKeptAsideUntouchedAndANewOneStarted) {
  // The fixed seed gives the same garbage on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  Blob garbage(3000);
  for (uint8_t& b : garbage) b = static_cast<uint8_t>(rng());
  const Blob damaged[] = {garbage, TruncatedRealDatabase(), Blob(100, 0), Blob{}};
  int n = 0;
  for (const Blob& bytes : damaged) {
    store->SetLong("Cash", 1);
    store.reset();
    // The store's pages live in its log until a checkpoint: the damage takes the log too.
    std::filesystem::remove(db + "-wal");
    // The -shm file is the index of the log just removed, so it goes with it.
    std::filesystem::remove(db + "-shm");
    WriteFile(db, bytes);
    store = Open();
    // Earlier copies stay in place and the number moves on: the first round leaves .corrupt-1, the
    // second .corrupt-2.
    const std::string aside = db + ".corrupt-" + std::to_string(++n);
    EXPECT_EQ(ReadFile(aside), bytes) << aside;
    EXPECT_EQ(store->GetLong("Cash", 77), 77);
    store->SetLong("Cash", 2);
    EXPECT_EQ(Open()->GetLong("Cash", 0), 2);
    // The log is shared by all rounds, so the total equals n only if each round warned once and
    // the healthy reopening above added nothing.
    EXPECT_EQ(CountLines(log, "WARNING", "damaged"), n);
  }
}

TEST_F(PrefStoreTest, AFolderWhereTheDatabaseBelongsIsMovedAside) {
  store.reset();
  std::filesystem::remove(db);
  std::filesystem::create_directory(db);
  store = Open();
  // The folder itself is renamed, not deleted, and the store can then create its database under
  // the old name.
  EXPECT_TRUE(std::filesystem::is_directory(db + ".corrupt-1"));
  store->SetInt("OpenCount", 3);
  EXPECT_EQ(store->GetInt("OpenCount", 0), 3);
}

TEST_F(PrefStoreTest, AHealthyDatabaseLockedByAnotherProgramIsNotMovedAside) {
  store->SetLong("Cash", 31);
  // The store must let go of the file first, or the other connection could not lock it
  // exclusively.
  store.reset();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  // The log lets readers in beside a writer; a connection in exclusive locking mode shuts the
  // whole file.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  store = Open();
  // A lock is told apart from damage: the store reports itself unavailable and gives defaults, but
  // leaves the file where it is.
  EXPECT_FALSE(store->IsAvailable());
  EXPECT_EQ(store->GetLong("Cash", 0), 0);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode the lock outlives the COMMIT, so it takes the close to free the file
  // for the last check.
  sqlite3_close(other);
  EXPECT_FALSE(std::filesystem::exists(db + ".corrupt-1"));
  EXPECT_EQ(Open()->GetLong("Cash", 0), 31);
}

TEST_F(PrefStoreTest, WithoutItsKeyTheOldDatabaseIsMovedAsideUnread) {
  store->SetLong("Cash", 4242);
  store.reset();
  const Blob oldKey = ReadFile(dir + "/prefs.key");
  std::filesystem::remove(dir + "/prefs.key");
  store = Open();
  EXPECT_TRUE(std::filesystem::exists(db + ".corrupt-1"));
  EXPECT_EQ(store->GetLong("Cash", 100000), 100000);
  // A new key is made for the new database, so the old values could not be read with it even if
  // they were put back.
  EXPECT_NE(ReadFile(dir + "/prefs.key"), oldKey);
  EXPECT_EQ(CountLines(log, "WARNING", "key file is missing"), 1);
}

TEST_F(PrefStoreTest, ADamagedKeyFileIsKeptAsideWithItsDatabase) {
  store->SetLong("Cash", 4242);
  store.reset();
  WriteFile(dir + "/prefs.key", {1, 2, 3, 4, 5});
  store = Open();
  // The five bytes are kept as they were, and key and database get the same number, so the pair
  // can be matched later.
  EXPECT_EQ(ReadFile(dir + "/prefs.key.corrupt-1"), (Blob{1, 2, 3, 4, 5}));
  EXPECT_TRUE(std::filesystem::exists(db + ".corrupt-1"));
  EXPECT_EQ(ReadFile(dir + "/prefs.key").size(), 32u);
  store->SetLong("Cash", 1);
  EXPECT_EQ(Open()->GetLong("Cash", 0), 1);
}

// The same seed gives the same 32 bytes, so a test can call this again to compare instead of
// keeping a copy.
Blob RandomKey(unsigned seed) {
  std::mt19937 rng(seed);
  Blob key(32);
  for (uint8_t& b : key) b = static_cast<uint8_t>(rng());
  return key;
}

TEST_F(PrefStoreTest, AKeyOfTheRightLengthButAnotherContentIsRecognisedAndTheDatabaseKeptAside) {
  store->SetLong("Cash", 4242);
  store->SetInt("PlayCount", 9);
  store.reset();
  // Taken after the store is closed and before the key is swapped, so it is the exact content the
  // set-aside copy must have.
  const Blob before = ReadFile(db);
  WriteFile(dir + "/prefs.key", RandomKey(1));
  store = Open();
  EXPECT_EQ(CountLines(log, "WARNING", "sealed with another key than prefs.key"), 1);
  EXPECT_EQ(ReadFile(db + ".corrupt-1"), before);
  EXPECT_EQ(ReadFile(dir + "/prefs.key"), RandomKey(1));  // a well-formed key is kept
  EXPECT_EQ(store->GetInt("PlayCount", 0), 0);
  store->SetInt("PlayCount", 1);
  EXPECT_EQ(Open()->GetInt("PlayCount", 0), 1);
  // Still one after the last reopening, so the new database was accepted with the key that was
  // kept.
  EXPECT_EQ(CountLines(log, "WARNING", "damaged"), 1);
}

// A database written before it held a key check: its values tell whether the key fits.
TEST_F(PrefStoreTest, ADatabaseWithoutAKeyCheckIsTrustedWhenItsValuesOpenWithTheKey) {
  store->SetLong("Cash", 4242);
  // The temporary editor closes at the end of this statement, before the next store opens.
  OutsideEditor(db).Exec("DELETE FROM key_check");
  store = Open();
  EXPECT_EQ(store->GetLong("Cash", 0), 4242);
  EXPECT_EQ(CountLines(log, "WARNING", ""), 0);

  // One value edited outside the game does not condemn the rest.
  store->SetInt("PlayCount", 3);
  {
    OutsideEditor editor(db);
    editor.Exec("DELETE FROM key_check");
    const auto rows = editor.Rows();
    // Forty bytes of 1 cannot authenticate. The other of the two rows is still good, and one value
    // that opens is enough to show that the key fits.
    editor.SetValue(rows[0].first, Blob(40, 1));
  }
  store = Open();
  EXPECT_EQ(CountLines(log, "WARNING", "damaged"), 0);
  EXPECT_FALSE(std::filesystem::exists(db + ".corrupt-1"));

  OutsideEditor(db).Exec("DELETE FROM key_check");
  store.reset();
  // Now neither row opens and no key check is left to consult, so the database is judged to belong
  // to another key.
  WriteFile(dir + "/prefs.key", RandomKey(2));
  store = Open();
  EXPECT_EQ(CountLines(log, "WARNING", "none of its values opens with prefs.key"), 1);
  EXPECT_TRUE(std::filesystem::exists(db + ".corrupt-1"));
  EXPECT_EQ(store->GetLong("Cash", 0), 0);
}

TEST_F(PrefStoreTest, OnlyRegularFilesAreUsedWhereTheStoreKeepsItsFiles) {
  // A store elsewhere with a value of its own, and a copy of this store's key there.
  TempDir elsewhere;
  {
    MemoryLog quiet(false);
    SecurePrefStore(elsewhere / "other", quiet).SetLong("Cash", 999999);
  }
  const Blob outsideDb = ReadFile(elsewhere / "other/prefs.sqlite");
  // Returns a function instead of making the link now, because the loop rebuilds the folder before
  // each case. The target is captured by value since the string passed in is gone by then.
  const auto link = [](const std::string& target) {
    return [target](const std::string& at) { std::filesystem::create_symlink(target, at); };
  };
  struct Case {
    std::string name;   // the entry put in place of the store's own
    std::string aside;  // where it is kept afterwards
    std::function<void(const std::string&)> make;
  };
  // The journal link points at a file that does not exist; writing through it would create that
  // file, which the last check of the loop looks for.
  const Case cases[] = {
      {"prefs.sqlite", "prefs.sqlite.corrupt-1", link(elsewhere / "other/prefs.sqlite")},
      {"prefs.sqlite", "prefs.sqlite.corrupt-1", testing::MakeFifo},
      {"prefs.sqlite-journal", "prefs.sqlite.corrupt-1-journal", link(elsewhere / "journal")},
      {"prefs.key", "prefs.key.corrupt-1", link(elsewhere / "prefs.key")},
      {"prefs.key", "prefs.key.corrupt-1", testing::MakeFifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " -> " + c.aside);
    std::filesystem::remove_all(dir);
    Open()->SetLong("Cash", 5);
    const std::string at = dir + "/" + c.name;
    // Each round makes a new key, so the copy is refreshed. The linked key is then the right one
    // for this database, and the store must turn it down for being a link, not for its content.
    std::filesystem::copy_file(dir + "/prefs.key", elsewhere / "prefs.key",
                               std::filesystem::copy_options::overwrite_existing);
    // For the journal case there may be nothing to remove, and remove accepts that without an
    // error.
    std::filesystem::remove(at);
    c.make(at);
    // symlink_status looks at the entry itself, where status would follow a link to its target.
    const auto kind = std::filesystem::symlink_status(at).type();

    // Opening a FIFO for reading normally blocks until a writer comes, so a store that simply
    // opened the path could hang here.
    testing::ExpectNoWaitOn(at, [&] { store = Open(); });
    // The same kind under the new name shows that the link or FIFO itself was moved, not a copy of
    // what it leads to.
    EXPECT_EQ(std::filesystem::symlink_status(dir + "/" + c.aside).type(), kind);
    EXPECT_FALSE(std::filesystem::is_symlink(at) || std::filesystem::is_fifo(at));
    EXPECT_EQ(store->GetLong("Cash", 0), 0);  // neither the old value nor the outside one
    store->SetLong("Cash", 6);
    EXPECT_EQ(Open()->GetLong("Cash", 0), 6);
    EXPECT_EQ(ReadFile(elsewhere / "other/prefs.sqlite"), outsideDb);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "journal"));
  }
}

TEST_F(PrefStoreTest, AKeyFileReadableByOthersIsNarrowedBackToTheOwner) {
  store->SetLong("Cash", 4242);
  store.reset();
  const std::string key = dir + "/prefs.key";
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  store = Open();
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(CountLines(log, "WARNING",
                       "prefs.key could be read by others (mode 0644); it is "
                       "narrowed to the owner only (0600)"),
            1);
  // The key is still used after its mode is corrected, so the saved value survives.
  EXPECT_EQ(store->GetLong("Cash", 0), 4242);
  // The mode is already 0600 by now, so this opening must not add a second warning.
  Open();
  EXPECT_EQ(CountLines(log, "WARNING", "could be read by others"), 1);
}

TEST_F(PrefStoreTest, WithNoUsableFolderGetsGiveDefaultsAndSetsAreLoggedAsLost) {
  WriteFile(tmp / "file", {1});
  // The path runs through a regular file, so the folder cannot be created.
  SecurePrefStore broken(tmp / "file/data", log);
  EXPECT_FALSE(broken.IsAvailable());
  broken.SetLong("Cash", 5);
  // The value just set is not held in memory either; the lost write is reported in the log and the
  // default comes back.
  EXPECT_EQ(broken.GetLong("Cash", 100000), 100000);
  EXPECT_EQ(CountLines(log, "ERROR", "\"Cash\" was not saved"), 1);
}

}  // namespace
}  // namespace cardorin
