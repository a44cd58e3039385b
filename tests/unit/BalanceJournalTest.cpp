// The balance journal and the wallet over a real data folder: intents applied and marked done,
// an open intent applied again at the next start however often, a journal that cannot be read
// left alone, and sums that stop at the end of the coin type.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "BalanceJournal.h"
#include "CashFile.h"
#include "CashStore.h"
#include "Coins.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "SecurePrefStore.h"
#include "TempDir.h"
#include "Wallet.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

using testing::TempDir;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// One run of the game over a data folder; a second DataRun on the same folder plays the next
// start. The members are built in the order they are declared, so the log has to come before the
// stores that take it, and both stores before the journal.
struct DataRun {
  explicit DataRun(const std::string& dir)
      : files(dir, dir + "-cache", log), prefs(dir, log), journal(files, prefs, log) {}
  MemoryLog log{false};
  LocalFileSystem files;
  SecurePrefStore prefs;
  BalanceJournal journal;

  // Decodes the cash file itself, past the wallet and the keys. A file that cannot be read and one
  // that does not decode both give no balance.
  std::optional<int64_t> FileBalance() {
    const auto bytes = files.ReadAllBytes(files.PersistentDataPath() + "/playerinfo.dat");
    return bytes ? DeserializeCashFile(*bytes) : std::nullopt;
  }
  // Looks for a part of a line, in this run's log alone: each DataRun starts with its own, so a
  // message from an earlier start does not count.
  bool Logged(const std::string& text) const {
    const auto lines = log.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

class BalanceJournalTest : public ::testing::Test {
 protected:
  // Each run of a test gets the same folder, so a new one finds what the last one left there.
  std::unique_ptr<DataRun> NewRun() { return std::make_unique<DataRun>(dir / "data"); }
  TempDir dir;
};

TEST_F(BalanceJournalTest, ARecordedChangeIsAppliedToEveryCopyAndMarkedDone) {
  auto run = NewRun();
  run->journal.Record("bonus", 100000, 105000, {{"BonusTime", "2026-01-01T04:00:00"}});
  EXPECT_EQ(run->prefs.Raw("Cash"), "105000");  // the keys at once, the file off the thread
  EXPECT_FALSE(run->journal.Last()->done);
  run->files.Flush(false);  // the file written, the intent is marked done
  EXPECT_EQ(run->FileBalance(), 105000);
  EXPECT_EQ(run->prefs.Raw("Cash"), "105000");
  EXPECT_EQ(run->prefs.Raw("BonusTime"), "2026-01-01T04:00:00");
  const auto last = run->journal.Last();
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->done);
  EXPECT_EQ(last->cause, "bonus");
  EXPECT_EQ(last->before, 100000);
  EXPECT_EQ(last->after, 105000);
  // Recover() returns true when it found an open intent and applied it, so a finished one gives
  // false.
  EXPECT_FALSE(run->journal.Recover()) << "nothing is open";

  run->journal.Record("reward", 105000, 107500, {});
  EXPECT_EQ(run->journal.Last()->id, last->id + 1);
}

TEST_F(BalanceJournalTest, AnOpenIntentIsAppliedAgainAtEveryStartUntilDone) {
  {
    // A run killed right after writing its intent: neither the file nor the keys changed.
    auto run = NewRun();
    // Leaves a stored balance of 100000, so that the recovery below has an older value to replace.
    run->journal.Record("deal", 100000, 100000, {});
    BalanceJournal::Intent open{7, "purchase", 100000, 145000, {{"GrantedPurchases", "t1"}}, false};
    // Written straight under the journal's key, with done still false, this takes the place of the
    // deal's entry without touching the balance or the purchase key.
    ASSERT_TRUE(run->prefs.SetAll({{BalanceJournal::kKey, BalanceJournal::Encode(open)}}));
  }
  // The first start finds the intent open and applies it; the second must find it done and change
  // nothing. Both have to end with the same 145000 and a single t1, so the purchase is never
  // counted twice.
  for (int start = 0; start < 2; ++start) {
    auto run = NewRun();
    EXPECT_EQ(run->journal.Recover(), start == 0);
    EXPECT_EQ(run->FileBalance(), 145000);
    EXPECT_EQ(run->prefs.Raw("Cash"), "145000");
    EXPECT_EQ(run->prefs.Raw("GrantedPurchases"), "t1");
    EXPECT_EQ(run->Logged("Journal: the purchase #7 from 100000 to 145000 was cut short"),
              start == 0);
    EXPECT_EQ(CashStore(run->files, run->prefs, run->log, 0).Load(), 145000);
    // The done mark follows the file write, and the second start relies on it when it expects
    // Recover() to return false.
    run->files.Flush(true);  // as the end of a run does
  }
}

TEST_F(BalanceJournalTest, AJournalEntryThatCannotBeReadIsLeftAloneAndTheFileCounts) {
  auto run = NewRun();
  run->journal.Record("reward", 100000, 102500, {});
  // Text that is not JSON, an entry with another v, and one whose id is a string. None may be
  // applied, and the balance of 102500 in the file stays as it was.
  for (const char* text : {"not json", R"({"v": 2, "id": 1})", R"({"v": 1, "id": "x"})"}) {
    ASSERT_TRUE(run->prefs.SetAll({{BalanceJournal::kKey, text}}));
    EXPECT_FALSE(run->journal.Recover()) << text;
    EXPECT_TRUE(run->Logged("Journal: the last entry cannot be read")) << text;
    EXPECT_EQ(run->FileBalance(), 102500) << text;
  }
  // The next change starts the journal afresh.
  run->journal.Record("reward", 102500, 105000, {});
  EXPECT_EQ(run->FileBalance(), 105000);
  // With no readable entry to count on from, the ids begin at 1 again.
  EXPECT_EQ(run->journal.Last()->id, 1);
}

TEST_F(BalanceJournalTest, SetAllWritesEveryPairInOneGoAndRefusesWithoutADatabase) {
  auto run = NewRun();
  ASSERT_TRUE(run->prefs.SetAll({{"A", "1"}, {"B", "two|2"}, {"A", "3"}}));
  EXPECT_EQ(run->prefs.Raw("A"), "3") << "a later pair wins";
  EXPECT_EQ(run->prefs.GetString("B", ""), "two|2");

  MemoryLog log(false);
  // No folder can be made under /proc, so the store has no database to open; SetAll must then
  // report false.
  SecurePrefStore nowhere("/proc/cardorin-no-such-folder", log);
  ASSERT_FALSE(nowhere.IsAvailable());
  EXPECT_FALSE(nowhere.SetAll({{"A", "1"}}));
}

TEST(Coins, SumsAndProductsStopAtTheEndsOfTheRange) {
  struct Case {
    int64_t a, b, sum;
  };
  // Sums past an end stop there: kMax - 16 + 5000 gives kMax. Opposite ends do not overflow at
  // all, since kMin lies one further from zero than kMax, which makes their sum -1.
  for (const Case& c : {Case{1, 2, 3}, Case{kMax - 16, 5000, kMax}, Case{kMax, kMax, kMax},
                        Case{kMin + 1, -5000, kMin}, Case{kMax, kMin, -1}, Case{-5, 3, -2}})
    EXPECT_EQ(AddCoins(c.a, c.b), c.sum) << c.a << " + " << c.b;
  EXPECT_EQ(MultiplyCoins(1500, 3), 4500);
  // Twice kMax / 2 would still fit, three times does not; the same holds on the negative side.
  EXPECT_EQ(MultiplyCoins(kMax / 2, 3), kMax);
  EXPECT_EQ(MultiplyCoins(kMin / 2, 3), kMin);
}

// Stored() is the cash plus the chips not yet dealt: 7000 + 3000 is still 10000. DealStake() takes
// the 1000 on the spot out of it, leaving 9000, and from then on just Debit() and Credit() change
// it.
TEST(Wallet, StakesMoveWithoutWritingAndTheDealTakesThemOutOfTheStoredBalance) {
  GetPlatform() = Platform{};  // no stores: the wallet only counts
  Wallet wallet;
  std::vector<std::string> heard;
  wallet.Subscribe([&](const std::string& cause) { heard.push_back(cause); });
  wallet.Load(10000);
  wallet.Stake(500);
  wallet.Stake(2500);
  EXPECT_EQ(wallet.Cash(), 7000);
  EXPECT_EQ(wallet.Bet(), 3000);
  EXPECT_EQ(wallet.Stored(), 10000) << "chips on the bet spot are still the player's";
  wallet.SetStake(1000);
  EXPECT_EQ(wallet.Cash(), 9000);
  wallet.DealStake({});
  EXPECT_EQ(wallet.Stored(), 9000);
  wallet.Debit("double", 1000);
  EXPECT_EQ(wallet.Stored(), 8000);
  wallet.Credit("settle", 4000);
  wallet.EndRound();
  EXPECT_EQ(wallet.Bet(), 0);
  wallet.ReturnStake();
  EXPECT_EQ(wallet.Cash(), 12000) << "a dealt stake never comes back by itself";
  // One cause for each call, in order. ReturnStake() reports "stake" even though it had nothing to
  // give back.
  EXPECT_EQ(heard, (std::vector<std::string>{"load", "stake", "stake", "stake", "deal", "double",
                                             "settle", "round", "stake"}));

  wallet.Load(CashStore::kMaxCash - 16);
  wallet.Credit("bonus", 5000);
  EXPECT_EQ(wallet.Cash(), CashStore::kMaxCash)
      << "a stored balance stops at the most one may hold";
  wallet.Stake(1000);
  // Staking only moved 1000 from the cash to the spot, so the stored balance is already at its top
  // and the reward finds no room.
  wallet.Credit("reward", kMax);
  EXPECT_EQ(wallet.Stored(), CashStore::kMaxCash) << "chips on the bet spot count too";
}

TEST_F(BalanceJournalTest, ABalanceCreditedToTheTopReadsBackAtTheNextStart) {
  {
    auto run = NewRun();
    GetPlatform().SetFiles(run->files);
    GetPlatform().SetPrefs(run->prefs);
    GetPlatform().SetLog(run->log);
    Wallet wallet;
    wallet.Load(CashStore::kMaxCash - 100);
    wallet.Credit("bonus", 5000);
    // The platform is global and outlives this run, so it is cleared before the run's stores go
    // away.
    GetPlatform() = Platform{};
  }
  auto run = NewRun();
  // The starting balance of 100000 differs from the expected one, so falling back to it would
  // show.
  EXPECT_EQ(CashStore(run->files, run->prefs, run->log, 100000).Load(), CashStore::kMaxCash)
      << "not taken for damage and replaced by the starting balance";
}

}  // namespace
}  // namespace cardorin
