// The daily bonus and the video reward: both pay into the balance at once and save it.
#include "Clock.h"
#include "GameController.h"
#include "Node.h"
#include "Platform.h"
#include "PrefStore.h"
#include "Timer.h"

namespace cardorin {

void GameController::CollectBonus() {
  PlaySound(coinClip, 0.1f);
  const Clock* clock = GetPlatform().clock;
  _bonus_time = (clock ? clock->UtcNow() : DateTime{}).AddHours(4);
  if (PrefStore* prefs = GetPlatform().prefs)
    prefs->SetString("BonusTime", ToStoredText(_bonus_time));
  // Every countdown on screen (the table's, and the shop's when it is open) restarts at 4 hours.
  if (basePanel)
    for (Timer* timer : basePanel->GetComponentsInChildren<Timer>()) timer->Reset(_bonus_time);
  _cash += DAILY_BONUS;
  ShowCash();
  SaveCash(true);
}

void GameController::CollectReward() {
  PlaySound(coinClip, 0.1f);
  _cash += AD_REWARD;
  ShowCash();
  SaveCash(true);
}

}  // namespace cardorin
