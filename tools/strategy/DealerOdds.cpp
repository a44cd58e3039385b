/*
 * Finds how the dealer's hand ends for one up card. The constructor builds a graph of the possible
 * draws once; Compute pushes probability through it for a given shoe, and Outcome caches the
 * results by the shoe's key.
 */
#include "DealerOdds.h"

#include <cstddef>
#include <map>

namespace strategy {

double DealerOutcome::NoBlackjack() const {
  double sum = 0;
  for (double c : chance) sum += c;
  return sum;
}

// A push adds nothing, and a total under 17 wins only when the dealer busts.
double DealerOutcome::StandValue(int playerTotal) const {
  double value = chance[kBust];
  for (int total = 17; total <= 21; ++total) {
    const double c = chance[total - 17];
    if (playerTotal > total) value += c;
    if (playerTotal < total) value -= c;
  }
  return value;
}

DealerOdds::DealerOdds(int up) : up_(up) {
  BuildStates();
}

// Every multiset of cards the dealer can draw behind the up card without having stood yet,
// and where each further card leads. The graph does not depend on the shoe.
void DealerOdds::BuildStates() {
  // Draws of the same cards in another order share one state.
  std::map<std::array<uint8_t, 11>, int> index;
  states_.push_back(State{});
  index[states_[0].drawn] = 0;
  // The list grows while it is walked, so states are reached by index; a reference could dangle
  // after push_back.
  for (std::size_t s = 0; s < states_.size(); ++s) {
    states_[s].firstStep = static_cast<int>(steps_.size());
    for (int v = 1; v <= 10; ++v) {
      const bool holeCard = states_[s].size == 0;
      // The barred hole card's probability is dropped, not shared out, which is why the chances
      // fall short of 1.
      if (holeCard && ((up_ == kTen && v == kAce) || (up_ == kAce && v == kTen))) continue;
      std::array<uint8_t, 11> drawn = states_[s].drawn;
      ++drawn[v];
      Cards hand;
      hand.Add(up_);
      for (int w = 1; w <= 10; ++w) hand.Add(w, drawn[w]);
      const int total = hand.Total();
      if (total >= 17) {
        // Standing on 19 is stored as -1 - 2 = -3, and Compute turns it back into index 2.
        steps_.push_back({v, -1 - (total > 21 ? DealerOutcome::kBust : total - 17)});
        continue;
      }
      auto [it, added] = index.try_emplace(drawn, static_cast<int>(states_.size()));
      if (added) states_.push_back(State{drawn, states_[s].size + 1, 0});
      steps_.push_back({v, it->second});
    }
  }
  states_.push_back(State{{}, 0, static_cast<int>(steps_.size())});  // end marker
}

DealerOutcome DealerOdds::Compute(const Cards& shoe) const {
  std::vector<double> reach(states_.size(), 0.0);
  reach[0] = 1;
  DealerOutcome out;
  // Steps lead only to later states, so reach[s] is complete when its turn comes. The end marker
  // is not visited.
  for (std::size_t s = 0; s + 1 < states_.size(); ++s) {
    if (reach[s] == 0) continue;
    const State& state = states_[s];
    const double left = shoe.size - state.size;
    for (int k = state.firstStep; k < states_[s + 1].firstStep; ++k) {
      const Step& step = steps_[k];
      const int cards = shoe.count[step.value] - state.drawn[step.value];
      // Also guards the division: with no cards left, every count is zero.
      if (cards <= 0) continue;
      const double p = reach[s] * cards / left;
      if (step.to >= 0)
        reach[step.to] += p;
      else
        out.chance[-1 - step.to] += p;
    }
  }
  return out;
}

const DealerOutcome& DealerOdds::Outcome(const Cards& shoe) {
  // References into an unordered_map survive rehashing, so earlier results stay valid as the cache
  // grows.
  auto [it, added] = memo_.try_emplace(shoe.Key());
  if (added) it->second = Compute(shoe);
  return it->second;
}

double DealerOdds::NoBlackjack(const Cards& shoe) const {
  const int spoiler = up_ == kTen ? kAce : up_ == kAce ? kTen : 0;
  if (spoiler == 0) return 1;
  return 1.0 - static_cast<double>(shoe.count[spoiler]) / shoe.size;
}

}  // namespace strategy
