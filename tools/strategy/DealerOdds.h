#pragma once
// The dealer's final totals for one up card, by exact probability over what is left in the
// shoe. The dealer stands on every 17, soft ones included, and has peeked: with a ten or an ace
// up the hole card is never the one that makes a blackjack.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Cards.h"

namespace strategy {

// Chances of 17, 18, 19, 20, 21 and a bust, each joined with "the dealer has no blackjack":
// they add up to that chance rather than to 1. Keeping the peek as a factor lets the player's
// odds be summed over card orders without renormalising at every step.
struct DealerOutcome {
  static constexpr int kBust = 5;
  std::array<double, 6> chance{};

  double NoBlackjack() const;
  // The player's result per unit staked on a standing total (not over 21), joined with the peek.
  double StandValue(int playerTotal) const;
};

class DealerOdds {
 public:
  explicit DealerOdds(int up);
  int Up() const { return up_; }
  // `shoe` holds every card not yet seen: the up card and the player's cards are out of it.
  const DealerOutcome& Outcome(const Cards& shoe);
  // The chance that the hole card, drawn from `shoe`, gives no blackjack.
  double NoBlackjack(const Cards& shoe) const;

 private:
  struct State {
    std::array<uint8_t, 11> drawn{};
    int size = 0;
    int firstStep = 0;  // its draws are steps_[firstStep, next state's firstStep)
  };
  struct Step {
    int value;
    int to;  // a later state, or -1 - outcome index when the dealer stands or busts
  };
  void BuildStates();
  DealerOutcome Compute(const Cards& shoe) const;

  int up_;
  std::vector<State> states_;  // by number of cards drawn, so every step leads forward
  std::vector<Step> steps_;
  std::unordered_map<uint64_t, DealerOutcome> memo_;
};

}  // namespace strategy
