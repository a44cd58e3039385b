// Staking chips on the bet spot, taking the stake back, and staking the last round's bet again.
#include <array>
#include <string>

#include "ChipScatter.h"
#include "GameController.h"
#include "Preferences.h"
#include "cardorin/Button.h"
#include "cardorin/Node.h"

namespace cardorin {
namespace {

// How many chips of each denomination show an amount: whole coins, greedily from the largest.
std::array<int, GameController::kChipCount> ChipBreakdown(int32_t amount) {
  std::array<int, GameController::kChipCount> counts{};
  int32_t coins = amount / 100;
  for (int i = GameController::kChipCount - 1; i >= 0; --i) {
    counts[i] = coins / GameController::kChipDenominations[i];
    coins -= counts[i] * GameController::kChipDenominations[i];
  }
  return counts;
}

}  // namespace

void GameController::AddBet(int32_t bet) {
  if (wallet.Cash() < 100 && wallet.Bet() <= 0) {
    ShowConfirm("NOT ENOUGH COINS", "You don't have enough coins to bet.", "GET COINS", "NOT NOW",
                [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  if (wallet.Cash() - bet < 0) {
    PlaySound(clickClip, 0);
    return;
  }
  wallet.Stake(bet);

  const auto counts = ChipBreakdown(static_cast<int32_t>(wallet.Bet()));
  for (int i = 0; i < kChipCount; ++i) {
    auto& chips = chipStacks[i];
    while (static_cast<int>(chips.size()) > counts[i]) {
      if (Node* chip = chips.back().get()) Destroy(chip);
      chips.pop_back();
    }
    while (static_cast<int>(chips.size()) < counts[i]) chips.emplace_back(AddBetChip(i, bet));
  }
  PlayChipSound(0);
}

// A chip picture on the bet spot, named after the amount that put it there.
Node* GameController::AddBetChip(int denominationIndex, int64_t amount) {
  const std::string picture =
      "Images/chips/" + std::to_string(kChipDenominations[denominationIndex]);
  Node* chip = CreateImage(std::to_string(amount), picture, {0, 0}, ImageType::Sliced);
  chip->SetParent(betSpot);
  chip->localScale = {0.7f, 0.7f, 0.7f};
  chip->localPosition = ScatterPoint(50);
  return chip;
}

void GameController::ClearBet() {
  wallet.ReturnStake();
  for (auto& chips : chipStacks) {
    for (const Ref<Node>& chip : chips)
      if (Node* n = chip.get()) Destroy(n);
    chips.clear();
  }
}

void GameController::RepeatBet() {
  const int32_t last = prefs::GetInt("Bet", 0);
  if (wallet.Cash() - last < 0) {
    PlaySound(clickClip, 0);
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
  const auto counts = ChipBreakdown(last);
  for (int i = 0; i < kChipCount; ++i)
    for (int n = 0; n < counts[i]; ++n) chipStacks[i].emplace_back(AddBetChip(i, last));
  PlayChipSound(0);
}

}  // namespace cardorin
