// `cardorin --script FILE` in the real window on a private X server, and the window's refusal
// when there is no display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "XvfbDisplay.h"

using cardorin::scenario::MakeTempDir;
using cardorin::scenario::RemoveTree;
using cardorin::testing::XvfbDisplay;

namespace {

// The status stays -1 when the command could not be started or did not exit normally, so it can't
// pass for a real exit code.
struct GameRun {
  int status = -1;
  std::vector<std::string> out;  // stdout lines
  std::string err;
};

// Runs the game through the shell with `env` prefixed, output split into lines.
GameRun RunGame(const std::string& env, const std::string& args, const std::string& dir) {
  // The pipe from popen carries only stdout, so stderr goes to a file that is read after pclose,
  // when the command has ended.
  const std::string errFile = dir + "/stderr.txt";
  const std::string cmd = env + " " CARDORIN_BINARY " " + args + " 2>" + errFile;
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string all;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(all);
  // A final newline adds no empty entry, so six answer lines give exactly six strings.
  for (std::string line; std::getline(lines, line);) r.out.push_back(line);
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

// Width and height from a PNG file's header, 0 when it is none.
std::pair<int, int> PngSize(const std::string& file) {
  // The 24 bytes reach just past the two big-endian sizes at offsets 16 and 20. Width bytes 0, 0,
  // 2, 28 give 2 * 256 + 28 = 540. A missing or shorter file gives {0, 0}.
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N') return {0, 0};
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

// Gives each test its own temporary folder, which holds the script, the stderr file and the game's
// data and cache, and removes it all afterwards.
class WindowScriptTest : public ::testing::Test {
 protected:
  WindowScriptTest() : dir(MakeTempDir()) {}
  ~WindowScriptTest() override { RemoveTree(dir); }
  std::string Options() const {
    return "--data-dir " + dir + "/data --cache-dir " + dir +
           "/cache --screen 540x960 "
           "--window-scale 1 --seed 3";
  }
  std::string dir;
};

TEST_F(WindowScriptTest, ScriptRunsTheDriversCommandsInTheWindowAndWritesScreenshots) {
  // The display has to outlive RunGame, since the game draws on it.
  XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start (scripts/setup.sh installs it)";
  // The stream is a temporary, closed at the end of this statement, so the whole script is on disk
  // before the game starts.
  std::ofstream(dir + "/script.txt") << "# a comment and a blank line are skipped\n\n"
                                     << "frames 2\n"
                                     << "screenshot " << dir << "/first.png\n"
                                     << "node BasePanel\n"
                                     << "clock +60\n"
                                     << "screenshot " << dir << "/no/such/folder/x.png\n"
                                     << "quit\n"
                                     << "frames 1\n";
  const GameRun r =
      RunGame("DISPLAY=" + xvfb.name(), "--script " + dir + "/script.txt " + Options(), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // Six answers: frames, screenshot, node, clock, the failing screenshot and quit. The two errors
  // in between don't end the script.
  ASSERT_EQ(r.out.size(), 6u) << r.err;  // nothing after quit
  EXPECT_TRUE(nlohmann::json::parse(r.out[0]).contains("time"));
  EXPECT_EQ(nlohmann::json::parse(r.out[1]), (nlohmann::json{{"ok", true}}));
  EXPECT_EQ(PngSize(dir + "/first.png"), std::make_pair(540, 960));
  EXPECT_EQ(nlohmann::json::parse(r.out[2])["name"], "BasePanel");
  EXPECT_TRUE(nlohmann::json::parse(r.out[3]).contains("error"));  // the clock is real here
  EXPECT_TRUE(nlohmann::json::parse(r.out[4]).contains("error"));
  EXPECT_EQ(nlohmann::json::parse(r.out[5]), (nlohmann::json{{"ok", true}}));
}

TEST_F(WindowScriptTest, WithoutADisplayTheWindowSaysSoInOneLineAndExitsWithTwo) {
  for (const char* mode : {"", "--script /dev/null"}) {
    // All three variables are unset, so the result doesn't depend on the desktop the tests run
    // from.
    const GameRun r = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                              std::string(mode) + " " + Options(), dir);
    EXPECT_EQ(r.status, 2) << mode;
    EXPECT_TRUE(r.out.empty());
    // An empty string would pass the next check, because find gives npos and size() - 1 wraps
    // round to the same value.
    ASSERT_FALSE(r.err.empty()) << mode;
    // The first newline must be the last character, which means exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  }
}

}  // namespace
