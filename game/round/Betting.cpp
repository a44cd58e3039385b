// Staking chips on the bet spot, taking the stake back, and staking the last round's bet again.
// The bet spot's chips follow the wallet (BetSpotView).
#include <string>

#include "GameController.h"
#include "Preferences.h"

namespace cardorin {
void GameController::AddBet(int32_t bet) {
  if (wallet.Cash() < 100 && wallet.Bet() <= 0) {
    ShowConfirm("NOT ENOUGH COINS", "You don't have enough coins to bet.", "GET COINS", "NOT NOW",
                [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  if (wallet.Cash() - bet < 0) {
    PlaySound(Effect::Click, 0);
    return;
  }
  wallet.Stake(bet);
  PlayChipSound(0);
}

void GameController::ClearBet() {
  wallet.ReturnStake();
}

void GameController::RepeatBet() {
  const int32_t last = prefs::GetInt("Bet", 0);
  if (wallet.Cash() - last < 0) {
    PlaySound(Effect::Click, 0);
    ShowConfirm("NOT ENOUGH COINS",
                "You don't have enough coins to repeat " + ToCashString(last, 0) +
                    " deal. Bet less or get more coins.",
                "GET COINS", "BET LESS", [this](bool getCoins) {
                  if (getCoins) {
                    ShowShop(nullptr);
                    return;
                  }
                  wallet.ForgetLastStake();
                });
    return;
  }
  wallet.SetStake(last);
  PlayChipSound(0);
}

}  // namespace cardorin
