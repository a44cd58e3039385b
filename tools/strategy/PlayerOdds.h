#pragma once
// The player's expected values for one hand against one up card, by exact probability over the
// shoe with every card seen taken out. Values come "joined with the peek" (see DealerOutcome):
// divide by NoBlackjack(hand) for the value given that the dealer has no blackjack. Hands that
// reach 21 stand on their own, as the game ends them.
#include <functional>
#include <unordered_map>

#include "Cards.h"
#include "DealerOdds.h"

namespace strategy {

class PlayerOdds {
 public:
  // How a hand of three or more cards goes on: true to hit. Without one, it plays its best.
  using Policy = std::function<bool(const Cards& hand)>;

  // `before` is the shoe before the player's cards were dealt (the up card already out of it).
  PlayerOdds(const Cards& before, DealerOdds& dealer, Policy policy = nullptr);

  double Stand(const Cards& hand);
  double Hit(const Cards& hand);  // one card, then the policy or the best play
  double Double(const Cards& hand);
  double BestHitOrStand(const Cards& hand);
  double NoBlackjack(const Cards& hand) const { return dealer_.NoBlackjack(ShoeAfter(hand)); }
  Cards ShoeAfter(const Cards& hand) const;
  DealerOdds& Dealer() { return dealer_; }

 private:
  double AfterCard(const Cards& hand, double stake);  // stake 1 plays on, 2 stands (doubled)
  double GoOn(const Cards& hand);

  Cards before_;
  DealerOdds& dealer_;
  Policy policy_;
  std::unordered_map<uint64_t, double> hitMemo_;
};

}  // namespace strategy
