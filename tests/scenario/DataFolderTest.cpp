// The data folder as the game keeps it between runs: the real preference store behind `pref`,
// reopened by `restart` on the same folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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
  {  // then the file is overwritten by something else
    std::FILE* f = std::fopen((data + "/prefs.sqlite").c_str(), "wb");
    std::fputs("this is not a database, it is a note", f);
    std::fclose(f);
  }
  DriverProcess game({"--data-dir", data, "--cache-dir", cache});
  EXPECT_TRUE(game.Send("pref Bet")["value"].is_null());
  bool logged = false;
  const nlohmann::json log = game.Send("log");
  for (const auto& line : log["lines"])
    logged = logged || line.get<std::string>().find("kept the old file") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(std::filesystem::exists(data + "/prefs.sqlite.corrupt-1"));
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
