// The table's sound effects, played unless the player has switched sound off.
#include "GameController.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {

void GameController::PlaySound(Effect effect, float delay) {
  if (settings_.sound()) sounds_.Play(effect, delay);
}

void GameController::PlayChipSound(float delay) {
  PlaySound(ChipEffect(GetPlatform().random().Range(0, 3)), delay);
}

}  // namespace cardorin
