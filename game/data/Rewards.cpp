// The daily bonus and the video reward: both pay into the balance at once, through the journal.
#include "GameController.h"
#include "cardorin/Clock.h"
#include "cardorin/Countdown.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

void GameController::CollectBonus() {
  PlaySound(coinClip, 0.1f);
  bonusTime = GetPlatform().clock().UtcNow().AddHours(4);
  // Every countdown on screen (the table's, and the shop's when it is open) restarts at 4 hours.
  if (basePanel)
    for (Countdown* timer : basePanel->GetComponentsInChildren<Countdown>())
      timer->Reset(bonusTime);
  // The coins and the next deadline are one step: a kill cannot keep one without the other.
  wallet.Credit("bonus", kDailyBonus, {{"BonusTime", ToStoredText(bonusTime)}});
}

void GameController::CollectReward() {
  PlaySound(coinClip, 0.1f);
  wallet.Credit("reward", kAdReward);
}

}  // namespace cardorin
