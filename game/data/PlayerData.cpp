// The balance at start, and the labels that show the wallet.
#include <optional>

#include "BalanceJournal.h"
#include "CashStore.h"
#include "GameController.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin {

void GameController::LoadCash() {
  Platform& p = GetPlatform();
  BalanceJournal(p.files(), p.prefs(), p.log()).Recover();
  // A first start's writes of the balance need not come before the first frame.
  wallet.Load(CashStore(p.files(), p.prefs(), p.log(), kStartingCash).Load([this](auto write) {
    scene()->AfterFirstFrame(std::move(write));
  }));
}

void GameController::ShowCash() {
  if (cashLabel) cashLabel->text = ToCashString(wallet.Cash(), 2);
}

void GameController::FollowWallet() {
  wallet.Subscribe([this](const std::string& cause) {
    // A round's payout reaches the balance label when the table is cleared after the results.
    if (cause != "settle") ShowCash();
    if (betLabel) betLabel->text = ToCashString(wallet.Bet(), 0);
  });
}

}  // namespace cardorin
