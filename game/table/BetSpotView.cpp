/*
 * Turns wallet announcements into a heap of chip images on this node. A cause with a furniture
 * place switches the node on or off, while "stake" restacks the chips until each stack holds the
 * count the breakdown asks for. Chips that are still needed stay where they were scattered.
 */
#include "BetSpotView.h"

#include "ChipScatter.h"
#include "TableFurniture.h"
#include "Wallet.h"
#include "cardorin/Node.h"

namespace cardorin {
namespace {

using GC = GameController;

// How many chips of each denomination show an amount: whole coins, greedily from the largest.
std::array<int, GC::kChipCount> ChipBreakdown(int64_t amount) {
  std::array<int, GC::kChipCount> counts{};
  // Amounts are in hundredths of a coin: 1250 gives 12 coins, and the remaining 50 shows no chip.
  int64_t coins = amount / 100;
  for (int i = GC::kChipCount - 1; i >= 0; --i) {
    counts[i] = static_cast<int>(coins / GC::kChipDenominations[i]);
    coins -= int64_t{counts[i]} * GC::kChipDenominations[i];
  }
  return counts;
}

}  // namespace

BetSpotView* BetSpotView::Init(Wallet& wallet) {
  wallet_ = &wallet;
  // The listener holds a Ref, not a bare pointer, so an announcement that comes after the view is
  // gone does nothing.
  wallet.Subscribe([self = Ref<BetSpotView>(this)](const std::string& cause) {
    if (BetSpotView* view = self.get()) view->Redraw(cause);
  });
  return this;
}

// The chips change with the stake on the spot; a dealt or resumed round keeps them hidden.
void BetSpotView::Redraw(const std::string& cause) {
  if (const std::optional<FurniturePlace> place = FurniturePlaceFor(cause)) {
    node()->SetActive(!place->inRound);
    return;
  }
  if (cause == "stake") ShowStake(wallet_->Bet());
}

void BetSpotView::ShowStake(int64_t stake) {
  const int64_t added = stake - shown_;
  const auto counts = ChipBreakdown(stake);
  for (int i = 0; i < GC::kChipCount; ++i) {
    auto& chips = stacks_[i];
    while (static_cast<int>(chips.size()) > counts[i]) {
      if (Node* chip = chips.back().get()) Destroy(chip);
      // The entry goes even when its node is already gone; otherwise the loop would never end.
      chips.pop_back();
    }
    while (static_cast<int>(chips.size()) < counts[i]) chips.emplace_back(AddChip(i, added));
  }
  // Set last, because `added` is measured from the old value: going from 500 to 1500 names the new
  // chips "1000".
  shown_ = stake;
}

Node* BetSpotView::AddChip(int denominationIndex, int64_t amount) {
  const std::string picture =
      "Images/chips/" + std::to_string(GC::kChipDenominations[denominationIndex]);
  Node* chip = GC::CreateImage(std::to_string(amount), picture, {0, 0}, ImageType::Sliced);
  chip->SetParent(node());
  chip->localScale = {0.7f, 0.7f, 0.7f};
  chip->localPosition = ScatterPoint(50);
  return chip;
}

}  // namespace cardorin
