// The daily bonus and the video reward: both pay into the balance at once, through the journal.
#include "GameController.h"
#include "cardorin/Clock.h"
#include "cardorin/Countdown.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

void GameController::CollectBonus() {
  PlaySound(Effect::Coin, 0.1f);
  const Wallet::Keys due = dailyBonus_.Collect(GetPlatform().clock().UtcNow());
  // Every countdown on screen (the table's, and the shop's when it is open) restarts at 4 hours.
  if (basePanel_)
    for (Countdown* timer : basePanel_->GetComponentsInChildren<Countdown>())
      timer->Reset(dailyBonus_.due());
  // The coins and the next deadline are one step: a kill cannot keep one without the other.
  wallet.Credit("bonus", kDailyBonus, due);
}

void GameController::CollectReward() {
  PlaySound(Effect::Coin, 0.1f);
  wallet.Credit("reward", kAdReward);
}

}  // namespace cardorin
