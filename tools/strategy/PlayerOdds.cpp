/*
 * Values a hand by recursion: hitting or doubling averages over the next card, and each branch
 * ends in a bust or a stand scored by the dealer's odds. Hit, AfterCard and GoOn call one another
 * until then.
 */
#include "PlayerOdds.h"

#include <algorithm>

namespace strategy {

PlayerOdds::PlayerOdds(const Cards& before, DealerOdds& dealer, Policy policy)
    : before_(before), dealer_(dealer), policy_(std::move(policy)) {}

Cards PlayerOdds::ShoeAfter(const Cards& hand) const {
  Cards shoe = before_;
  for (int v = 1; v <= 10; ++v) {
    shoe.count[v] -= hand.count[v];
    shoe.size -= hand.count[v];
  }
  return shoe;
}

double PlayerOdds::Stand(const Cards& hand) {
  const Cards shoe = ShoeAfter(hand);
  // A bust costs the stake only in the share of deals without a dealer blackjack, so this is not a
  // plain -1.
  if (hand.Total() > 21) return -dealer_.NoBlackjack(shoe);
  return dealer_.Outcome(shoe).StandValue(hand.Total());
}

// The value of a hand that has just taken a card: a bust loses the stake, 21 stands by itself.
double PlayerOdds::AfterCard(const Cards& hand, double stake) {
  if (hand.Total() > 21) return -stake * NoBlackjack(hand);
  // A doubled hand stops here whatever its total: 12 at stake 2 gives twice Stand.
  if (stake > 1 || hand.Total() == 21) return stake * Stand(hand);
  return GoOn(hand);
}

double PlayerOdds::GoOn(const Cards& hand) {
  if (!policy_) return BestHitOrStand(hand);
  return policy_(hand) ? Hit(hand) : Stand(hand);
}

double PlayerOdds::Hit(const Cards& hand) {
  // The hand alone can be the key because shoe, dealer and policy stay fixed for this object; a
  // policy must therefore answer the same for equal hands.
  auto found = hitMemo_.find(hand.Key());
  if (found != hitMemo_.end()) return found->second;
  const Cards shoe = ShoeAfter(hand);
  double value = 0;
  for (int v = 1; v <= 10; ++v)
    if (shoe.count[v] > 0)
      value += static_cast<double>(shoe.count[v]) / shoe.size * AfterCard(hand.With(v), 1);
  hitMemo_[hand.Key()] = value;
  return value;
}

double PlayerOdds::Double(const Cards& hand) {
  // Not memoised, since its draws end at once without recursion.
  const Cards shoe = ShoeAfter(hand);
  double value = 0;
  for (int v = 1; v <= 10; ++v)
    if (shoe.count[v] > 0)
      value += static_cast<double>(shoe.count[v]) / shoe.size * AfterCard(hand.With(v), 2);
  return value;
}

double PlayerOdds::BestHitOrStand(const Cards& hand) {
  return std::max(Stand(hand), Hit(hand));
}

}  // namespace strategy
