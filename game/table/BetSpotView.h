#pragma once
// The bet spot follows the wallet: its chips show the stake (as many of each denomination as make
// it up, whole coins from the largest; those a stake adds are named after the amount it added),
// and it is on the table only between rounds (see TableFurniture.h). It sits on the bet spot's
// node, whose button gives the stake back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GameController.h"
#include "cardorin/Component.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
class Wallet;

class BetSpotView : public Component {
 public:
  // Subscribes to `wallet`, which must outlive the announcements it makes.
  BetSpotView* Init(Wallet& wallet);

 private:
  void Redraw(const std::string& cause);
  void ShowStake(int64_t stake);
  Node* AddChip(int denominationIndex, int64_t amount);

  Wallet* wallet_ = nullptr;
  int64_t shown_ = 0;
  std::array<std::vector<Ref<Node>>, GameController::kChipCount> stacks_;
};

}  // namespace cardorin
