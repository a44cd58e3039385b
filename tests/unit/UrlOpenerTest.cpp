// The desktop URL opener: the URL reaches the program as one argument, untouched, with no shell
// in between; something that is not a URL (an option, say) is never passed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "MemoryLog.h"
#include "TempDir.h"
#include "XdgUrlOpener.h"

using namespace cardorin;
using cardorin::testing::TempDir;

namespace {

// A stand-in for xdg-open that writes how many arguments it got and the first one.
std::string FakeOpener(const TempDir& dir) {
  // The script writes to a temporary name and renames it when done, so a test that sees `got`
  // never reads half a file. The argument count comes first, on its own line.
  const std::string path = dir / "fake-open";
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" << dir.path()
                      << "/got.tmp\"\nmv \"" << dir.path() << "/got.tmp\" \"" << dir.path()
                      << "/got\"\n";
  ::chmod(path.c_str(), 0700);
  return path;
}

// Polls for at most about 5 seconds, since the program runs in a process of its own. If the file
// never appears, the result is an empty string and the caller's comparison fails.
std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UrlOpenerTest, TheUrlIsOneUntouchedArgumentThatNoShellReads) {
  TempDir dir;
  MemoryLog log(false);
  XdgUrlOpener opener(&log, FakeOpener(dir));
  // The spaces would split the URL into several arguments in a shell, and the `;` and `$(...)`
  // parts would create the two files checked below.
  const std::string url = "https://example.com/a b?x=1;touch " + dir.path() + "/pwned&y=$(touch " +
                          dir.path() + "/pwned2)`id`";
  opener.Open(url);
  EXPECT_EQ(WaitForFile(dir / "got"), "1\n" + url);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{url});
}

TEST(UrlOpenerTest, WhatIsNotAUrlIsRefusedAndLogged) {
  TempDir dir;
  MemoryLog log(false);
  XdgUrlOpener opener(&log, FakeOpener(dir));
  // Each of the seven gives one log line and no entry in Opened(). Among them are options, a
  // scheme starting with a digit, a scheme with nothing after it and a URL with a line break.
  for (const char* bad :
       {"--help", "-x", "", "no scheme here", "1http://x", "http:", "https://x/\nsecond line"})
    opener.Open(bad);
  EXPECT_TRUE(opener.Opened().empty());
  EXPECT_EQ(log.Lines().size(), 7u);
  // Gives a program started by mistake time to write its file; without the wait the next check
  // could pass too early.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(dir / "got"));
  // Only the scheme check runs here, nothing is opened. The mailto case shows that `//` isn't
  // required.
  for (const char* good :
       {"market://details?id=com.orbelwick.blackjack", "itms-apps://x", "mailto:a@b.c"})
    EXPECT_TRUE(HasUrlScheme(good)) << good;
}

TEST(UrlOpenerTest, AMissingProgramIsALogLineNotACrash) {
  MemoryLog log(false);
  XdgUrlOpener opener(&log, "/nonexistent/xdg-open");
  opener.Open("https://example.com/");
  // The log is read right after Open, so the failed start has to be reported before Open returns.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("cannot start"), std::string::npos);
}

}  // namespace
