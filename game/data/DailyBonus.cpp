/*
 * Holds the next bonus deadline in memory and converts it to and from one preference key. Collect
 * changes only the memory copy and hands the key's new text back for the caller to store.
 */
#include "DailyBonus.h"

#include "StoredDateTime.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

constexpr const char* kDueKey = "BonusTime";

}  // namespace

void DailyBonus::Load(DateTime now) {
  due_ = GetStoredDateTime(GetPlatform().prefs(), kDueKey, now.AddTicks(30 * kTicksPerMinute),
                           &GetPlatform().log());
  startTicks_ = now.ticks;
}

void DailyBonus::Store() const {
  GetPlatform().prefs().SetString(kDueKey, ToStoredText(due_));
}

Wallet::Keys DailyBonus::Collect(DateTime now) {
  due_ = now.AddHours(4);
  return {{kDueKey, ToStoredText(due_)}};
}

}  // namespace cardorin
