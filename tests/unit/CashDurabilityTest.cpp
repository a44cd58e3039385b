// Kills a process that keeps saving balances at random moments: whatever the moment, the next
// start reads the last balance saved or the one being saved, and never anything else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "CashStore.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "SecurePrefStore.h"
#include "TempDir.h"

namespace cardorin {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 300;
constexpr auto kTimeBudget = std::chrono::seconds(60);

// The balance a fresh start of the game reads from `dir`; `damaged` when it had to recover.
int64_t StartAndRead(const std::string& dir, bool& damaged) {
  MemoryLog log(false);
  LocalFileSystem files(dir, dir + "-cache", log);
  SecurePrefStore prefs(dir, log);
  const int64_t cash = CashStore(files, prefs, log, 100000).Load();
  for (const std::string& line : log.Lines())
    damaged = damaged || line.find("Cash:") != std::string::npos;
  return cash;
}

// Runs the writer for `delay` (counted from its first save when `afterFirstSave`, so that the
// kill lands among the saves however long the start takes), kills it, and returns the last
// balance it reported as saved (or `previous` when it reported none).
int64_t RunWriterAndKill(const std::string& dir, std::chrono::microseconds delay,
                         bool afterFirstSave, int64_t previous) {
  int out[2];
  if (::pipe(out) != 0) ADD_FAILURE() << "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execl(CARDORIN_CASH_WRITER, CARDORIN_CASH_WRITER, dir.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  int64_t last = previous, value = 0;
  if (afterFirstSave && ::read(out[0], &value, sizeof value) == sizeof value) last = value;
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
  while (::read(out[0], &value, sizeof value) == sizeof value) last = value;
  ::close(out[0]);
  return last;
}

TEST(CashDurabilityTest, AWriterKilledAtRandomLeavesTheOldOrTheNewBalance) {
  testing::TempDir tmp;
  const std::string dir = tmp / "data";
  bool damaged = false;
  int64_t balance = StartAndRead(dir, damaged);
  const int64_t initial = balance;
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  SCOPED_TRACE("seed " + std::to_string(seed));

  const Clock::time_point end = Clock::now() + kTimeBudget;
  int kills = 0, midWrite = 0;
  for (; kills < kKills && Clock::now() < end; ++kills) {
    const int64_t saved =
        RunWriterAndKill(dir, std::chrono::microseconds(delayUs(rng)), kills % 4 != 0, balance);
    const int64_t read = StartAndRead(dir, damaged);
    ASSERT_TRUE(read == saved || read == saved + 1)
        << "kill " << kills << ": saved " << saved << ", read " << read;
    ASSERT_FALSE(damaged) << "kill " << kills << " left a cash file that does not read";
    midWrite += read == saved + 1;
    balance = read;
  }
  std::printf(
      "%d kills, %d of them after the file was replaced but before the writer said so; "
      "%lld balances saved\n",
      kills, midWrite, static_cast<long long>(balance - initial));
  EXPECT_GE(kills, 100) << "too few kills within the time budget";
  EXPECT_GT(balance, initial) << "the writer never got to save";
  // No damaged file kept aside, no temporary file left over (SQLite may keep an idle journal).
  for (const std::string& name : testing::FolderEntries(dir))
    EXPECT_TRUE(name == "playerinfo.dat" || name.rfind("prefs.", 0) == 0) << name;
}

}  // namespace
}  // namespace cardorin
