#pragma once
// The value of splitting a pair, under the game's rules: a split hand gets its second card at
// once, may double on its first two cards, and a pair may be split again while there are fewer
// than four hands and the hand has not been split twice already (aces like any pair; an ace
// and a ten after a split count 21, not a blackjack).
//
// Approximation: every second card of a split hand is drawn from the shoe without the up card
// and the two cards of the original pair, and each hand then plays exactly on that shoe less its
// own cards; the cards the other split hands took are not taken out. The chance that a second
// card pairs again is the same for every hand. Hit, stand and double within a hand stay exact.
#include <functional>
#include <optional>

#include "Cards.h"
#include "DealerOdds.h"
#include "PlayerOdds.h"

namespace strategy {

// A fixed way of playing split hands; without one, every choice is the best.
struct SplitPlay {
  PlayerOdds::Policy afterHit;
  // The joined value of a split hand's first two cards when they make no pair.
  std::function<double(PlayerOdds&, const Cards& hand)> firstTwo;
  bool resplit = true;
};

// Expected result per unit of the original stake, given that the dealer has no blackjack.
// `before` is the shoe before the player's cards were dealt (the up card already out).
double SplitValue(const Cards& before, int pair, DealerOdds& dealer,
                  const SplitPlay* play = nullptr);

}  // namespace strategy
