// The table's sound effects, played on the one effects player made at start-up.
#include <algorithm>

#include "GameController.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {

void GameController::PlaySound(const std::shared_ptr<Sound>& clip, float delay) {
  if (!isSound || !clip || !effectSource) return;
  if (delay > 0) {
    // The effects player's own voice holds one sound: a later delayed clip replaces this one.
    effectSource->clip = clip;
    effectSource->PlayDelayed(delay);
  } else {
    effectSource->PlayOneShot(clip);
  }
}

void GameController::PlayChipSound(float delay) {
  PlaySound(chipsClip[std::clamp(GetPlatform().random().Range(0, 3), 0, 2)], delay);
}

}  // namespace cardorin
