// The totals of a bare list of ranks, for the player's way of counting and the dealer's.
#include "GameController.h"

namespace cardorin {

std::vector<int32_t> GameController::Score(const std::vector<int32_t>& ranks) const {
  return ScoreRanks(ranks);
}

// The best total not over 21, else the bust total: one ace counts 11 while that stays at 21
// or less. The dealer stands on every 17, soft ones included.
int32_t GameController::ScoreDealer(const std::vector<int32_t>& ranks) const {
  return Score(ranks).back();
}

}  // namespace cardorin
