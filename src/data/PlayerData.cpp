// The balance's two copies: the cash file and the "Cash" key (see CashStore).
#include <optional>

#include "CashStore.h"
#include "GameController.h"
#include "Platform.h"

namespace cardorin {
namespace {

// The store of this run's platform; none when the backend has no files or preferences.
std::optional<CashStore> PlatformCashStore() {
  Platform& p = GetPlatform();
  if (!p.files || !p.prefs || !p.log) return std::nullopt;
  return CashStore(*p.files, *p.prefs, *p.log, GameController::CASH);
}

}  // namespace

void GameController::LoadCash() {
  std::optional<CashStore> store = PlatformCashStore();
  _cash = store ? store->Load() : CASH;
}

void GameController::SaveCash(bool isPersistent) {
  // Chips staked on the bet spot but not dealt are still the player's: a save made meanwhile
  // (a bonus, a reward, a purchase) keeps them, or a run killed before the deal would lose them.
  const int64_t owned = _cash + (_stage == GameStage::READY ? _bet : 0);
  if (std::optional<CashStore> store = PlatformCashStore()) store->Save(owned, isPersistent);
}

}  // namespace cardorin
