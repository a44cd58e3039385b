// Kills at the exact points where a change of the balance was once torn between its stores: the
// next start finishes the change, once.
#include <gtest/gtest.h>
#include <signal.h>

#include "KillSwitch.h"
#include "TableSession.h"

namespace cardorin::scenario {
namespace {

bool LogHas(TableSession& table, const std::string& needle) {
  const json log = table.Send("log");
  for (const json& line : log["lines"])
    if (line.get<std::string>().find(needle) != std::string::npos) return true;
  return false;
}

int64_t Owned(TableSession& table) {
  const json s = table.State();
  return s["cash"].get<int64_t>() + s["bet"].get<int64_t>();
}

// Sends `command` to a game that the kill switch ends on the way; fails unless it was so.
void DiesOn(TableSession& table, const std::string& command) {
  table.game().TrySend(command);
  ASSERT_TRUE(table.game().WaitForDeath(20)) << command;
  ASSERT_EQ(table.game().status(), 128 + SIGKILL) << command;
}

TEST(JournalTest, ABonusKilledJustBeforeTheCashFileIsReplacedIsPaidAtTheNextStart) {
  // Due at the first start, whose own cash file is the first rename; the bonus's is the second.
  TableSession table(Prefs{{"PlayCount", "4"}, {"BonusTime", "2025-12-31T20:00:00"}}, {},
                     KillAt("CARDORIN_KILL_AT_RENAME=playerinfo.dat:2"));
  ASSERT_EQ(table.DialogCount("Alert"), 1);
  DiesOn(table, "tap " + table.DialogPath("Alert") + "/OK");
  EXPECT_EQ(table.CashFile(), 100000) << "the kill came before the file was replaced";

  table.Launch();
  EXPECT_EQ(table.State()["cash"], 105000);
  EXPECT_EQ(table.CashFile(), 105000);
  EXPECT_EQ(table.Pref("Cash"), "105000");
  EXPECT_EQ(table.Pref("BonusTime").value_or("").substr(0, 18), "2026-01-01T04:00:0");
  EXPECT_TRUE(LogHas(table, "Journal: the bonus"));
  EXPECT_EQ(table.DialogCount("Alert"), 0) << "the bonus is collected, not due again";
  table.Send("restart");
  EXPECT_EQ(table.State()["cash"], 105000);
}

TEST(JournalTest, APurchaseKilledAfterItsCreditReachedTheCashFileIsCreditedOnce) {
  TableSession table({}, {"--sandbox", "ads=nofill"},
                     KillAt("CARDORIN_KILL_AFTER_RENAME=playerinfo.dat:2"));
  table.Send("wait 1.5");
  const int64_t before = Owned(table);
  table.Tap("BasePanel/Cash");
  table.Tap("BasePanel/Shop/Popup/Item1/Buy");
  DiesOn(table, "wait 1");
  EXPECT_EQ(table.CashFile(), before + 45000);

  // The store never heard of the consumption and delivers the purchase again.
  table.Launch();
  table.Send("wait 2");
  EXPECT_EQ(Owned(table), before + 45000);
  EXPECT_EQ(table.CashFile(), before + 45000);
  EXPECT_EQ(table.Pref("Cash"), std::to_string(before + 45000));
  EXPECT_TRUE(LogHas(table, "was granted before"));
  EXPECT_FALSE(table.Exists("BasePanel/Alert"));
  const std::string granted = table.Pref("GrantedPurchases").value_or("");
  EXPECT_FALSE(granted.empty());
  EXPECT_EQ(granted.find('|'), std::string::npos) << "one transaction: " << granted;
  table.Send("wait 1");
  EXPECT_EQ(table.Send("store")["purchases"].size(), 0u);
}

}  // namespace
}  // namespace cardorin::scenario
