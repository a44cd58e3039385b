// The data folder as the game keeps it between runs: the real preference store behind `pref`,
// reopened by `restart` on the same folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DriverProcess.h"
#include "MemoryLog.h"
#include "SecurePrefStore.h"

using cardorin::MemoryLog;
using cardorin::SecurePrefStore;
using cardorin::scenario::DriverProcess;
using cardorin::scenario::MakeTempDir;
using cardorin::scenario::RemoveTree;

namespace {

unsigned Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Writes keys the way the game itself would, from outside the running game.
void SetPrefs(const std::string& dataDir,
              const std::vector<std::pair<std::string, std::string>>& values) {
  MemoryLog log(false);
  SecurePrefStore prefs(dataDir, log);
  ASSERT_TRUE(prefs.IsAvailable());
  for (const auto& [key, value] : values) prefs.SetString(key, value);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The balance of a cash file as its layout places it: the 8 bytes before the last, little-endian.
int64_t BalanceOf(const std::vector<uint8_t>& file) {
  if (file.size() < 9) return -1;
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | file[file.size() - 9 + i];
  return static_cast<int64_t>(v);
}

bool LogHas(DriverProcess& game, const std::string& text) {
  const nlohmann::json log = game.Send("log");
  for (const auto& line : log["lines"])
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

class DataFolderTest : public ::testing::Test {
 protected:
  ~DataFolderTest() override { RemoveTree(tmp); }
  std::string tmp = MakeTempDir();
  std::string data = tmp + "/data";
  std::string cache = tmp + "/cache";
};

TEST_F(DataFolderTest, PrefReadsTheStoreOnDiskAndRestartReopensTheSameFolders) {
  SetPrefs(data, {{"Bet", "250000"}, {"isSound", "False"}});
  DriverProcess game({"--data-dir", data, "--cache-dir", cache});
  EXPECT_EQ(game.Send("pref Bet")["value"], "250000");
  EXPECT_EQ(game.Send("pref isSound")["value"], "False");
  EXPECT_EQ(game.Send("pref OpenCount")["value"], "1");  // the game's own start counted

  SetPrefs(data, {{"OpenCount", "7"}});  // no copy is cached in the game
  EXPECT_EQ(game.Send("pref OpenCount")["value"], "7");

  EXPECT_EQ(game.Send("restart")["ok"], true);
  EXPECT_EQ(game.Send("pref Bet")["value"], "250000");
  EXPECT_EQ(game.Send("pref OpenCount")["value"], "8");  // the restart's start counted
  EXPECT_TRUE(game.Send("pref", true).contains("error"));
  EXPECT_EQ(game.Quit(), 0);

  EXPECT_EQ(Mode(data), 0700u);
  EXPECT_EQ(Mode(cache), 0700u);
  EXPECT_EQ(Mode(data + "/prefs.key"), 0600u);
  EXPECT_TRUE(std::filesystem::is_regular_file(data + "/prefs.sqlite"));
}

TEST_F(DataFolderTest, AStoreThatCannotBeUsedIsKeptAsideAndTheGameRuns) {
  SetPrefs(data, {{"Bet", "100"}});
  {  // then the file is overwritten by something else, and its log is gone
    std::filesystem::remove(data + "/prefs.sqlite-wal");
    std::filesystem::remove(data + "/prefs.sqlite-shm");
    std::FILE* f = std::fopen((data + "/prefs.sqlite").c_str(), "wb");
    std::fputs("this is not a database, it is a note", f);
    std::fclose(f);
  }
  DriverProcess game({"--data-dir", data, "--cache-dir", cache});
  EXPECT_TRUE(game.Send("pref Bet")["value"].is_null());
  EXPECT_TRUE(LogHas(game, "kept the old file"));
  EXPECT_TRUE(std::filesystem::exists(data + "/prefs.sqlite.corrupt-1"));
  EXPECT_EQ(game.Quit(), 0);
}

// The balance with the stake the table puts on the bet spot at start-up (not saved until a deal).
int64_t Balance(DriverProcess& game) {
  const auto state = game.Send("state");
  return state["cash"].get<int64_t>() + state["bet"].get<int64_t>();
}

TEST_F(DataFolderTest, TheBalanceLivesInTheCashFileWithItsCopyUnderCash) {
  DriverProcess game({"--data-dir", data, "--cache-dir", cache});
  const std::string file = data + "/playerinfo.dat";
  // First run: the starting balance, in both copies right after start-up.
  EXPECT_EQ(Balance(game), 100000);
  EXPECT_EQ(game.Send("pref Cash")["value"], "100000");
  const std::vector<uint8_t> first = ReadBytes(file);
  EXPECT_EQ(first.size(), 145u);
  EXPECT_EQ(BalanceOf(first), 100000);

  // The file deleted, the key kept: the key's balance, and the file is written again.
  SetPrefs(data, {{"Cash", "4321"}});
  std::filesystem::remove(file);
  game.Send("restart");
  EXPECT_EQ(Balance(game), 4321);
  EXPECT_EQ(BalanceOf(ReadBytes(file)), 4321);

  // A file that holds no balance: kept aside, the key's balance, a new file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a cash file";
  SetPrefs(data, {{"Cash", "777"}});
  game.Send("restart");
  EXPECT_EQ(Balance(game), 777);
  EXPECT_EQ(BalanceOf(ReadBytes(file)), 777);
  const std::vector<uint8_t> aside = ReadBytes(file + ".corrupt");
  EXPECT_EQ(std::string(aside.begin(), aside.end()), "not a cash file");
  EXPECT_TRUE(LogHas(game, "kept the damaged file"));

  // The file wins over a different key.
  SetPrefs(data, {{"Cash", "1"}});
  game.Send("restart");
  EXPECT_EQ(Balance(game), 777);
  EXPECT_EQ(game.Quit(), 0);
}

bool IsFifo(const std::string& path) {
  return std::filesystem::is_fifo(std::filesystem::symlink_status(path));
}

TEST_F(DataFolderTest, AFifoInPlaceOfTheCashFileOrTheKeyDoesNotHoldUpTheStart) {
  struct Case {
    std::string name, aside;
    int64_t balance;  // the key's balance survives only when the key file is fine
  };
  const Case cases[] = {{"playerinfo.dat", "playerinfo.dat.corrupt", 4321},
                        {"prefs.key", "prefs.key.corrupt-1", 100000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(data);
    SetPrefs(data, {{"Cash", "4321"}});
    std::filesystem::remove(data + "/" + c.name);
    ASSERT_EQ(::mkfifo((data + "/" + c.name).c_str(), 0600), 0);

    DriverProcess game({"--data-dir", data, "--cache-dir", cache});
    game.SetAnswerTimeout(60);  // a start waiting on the FIFO fails here instead of hanging
    EXPECT_EQ(Balance(game), c.balance);
    EXPECT_TRUE(LogHas(game, "is a FIFO"));
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_TRUE(IsFifo(data + "/" + c.aside));
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/" + c.name));
  }
}

TEST_F(DataFolderTest, FilesLinkedOutOfTheDataFolderAreNeitherReadNorWritten) {
  // A whole data folder elsewhere, with a balance and a stake of its own.
  const std::string elsewhere = tmp + "/elsewhere";
  {
    DriverProcess other({"--data-dir", elsewhere, "--cache-dir", cache});
    EXPECT_EQ(other.Quit(), 0);
  }
  SetPrefs(elsewhere, {{"Bet", "777"}});
  const std::vector<std::string> names = {"playerinfo.dat", "prefs.sqlite", "notifications.sqlite",
                                          "sandbox_store.db"};
  std::vector<std::vector<uint8_t>> before;
  std::filesystem::create_directories(data);
  for (const std::string& name : names) {
    before.push_back(ReadBytes(elsewhere + "/" + name));
    std::filesystem::create_symlink(elsewhere + "/" + name, data + "/" + name);
  }
  // With the same key, a store read through its link would show the stake.
  std::filesystem::copy_file(elsewhere + "/prefs.key", data + "/prefs.key");

  DriverProcess game({"--data-dir", data, "--cache-dir", cache});
  EXPECT_TRUE(game.Send("pref Bet")["value"].is_null());
  EXPECT_EQ(game.Quit(), 0);

  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(ReadBytes(elsewhere + "/" + names[i]), before[i]);
    EXPECT_FALSE(std::filesystem::is_symlink(data + "/" + names[i]));
  }
  EXPECT_TRUE(std::filesystem::is_symlink(data + "/playerinfo.dat.corrupt"));
  EXPECT_TRUE(std::filesystem::is_symlink(data + "/prefs.sqlite.corrupt-1"));
  EXPECT_TRUE(std::filesystem::is_symlink(data + "/notifications.sqlite.corrupt-1"));
  EXPECT_TRUE(std::filesystem::is_symlink(data + "/sandbox_store.db.corrupt"));
}

}  // namespace
