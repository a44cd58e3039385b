#include "SplitOdds.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace strategy {
namespace {

constexpr int kMostHands = 4;
constexpr int kMostSplitsOfAHand = 2;

struct Slot {
  bool pair;  // its second card paired it again
  int depth;  // splits it took part in
};

// The hands still to play, in order, and how their pairs may go on.
struct SplitTree {
  double pairChance;
  double nonPairValue;  // a hand whose second card made no pair
  double pairValue;     // a pair played on without splitting it
  std::optional<bool> resplit;

  double Play(const std::vector<Slot>& hands, std::size_t next, int count) const {
    if (next == hands.size()) return 0;
    const Slot hand = hands[next];
    if (!hand.pair) return nonPairValue + Play(hands, next + 1, count);
    const double keep = pairValue + Play(hands, next + 1, count);
    if (hand.depth >= kMostSplitsOfAHand || count >= kMostHands || resplit == false) return keep;
    const double split = Split(hands, next, hand.depth + 1, count + 1);
    return resplit.has_value() ? split : std::max(keep, split);
  }

  // Hand `at` becomes two hands, each dealt its second card.
  double Split(const std::vector<Slot>& hands, std::size_t at, int depth, int count) const {
    double value = 0;
    for (int first = 0; first < 2; ++first)
      for (int second = 0; second < 2; ++second) {
        const double p =
            (first ? pairChance : 1 - pairChance) * (second ? pairChance : 1 - pairChance);
        if (p == 0) continue;
        std::vector<Slot> after(hands.begin(), hands.begin() + static_cast<long>(at));
        after.push_back({first == 1, depth});
        after.push_back({second == 1, 1});
        after.insert(after.end(), hands.begin() + static_cast<long>(at) + 1, hands.end());
        value += p * Play(after, at, count);
      }
    return value;
  }
};

}  // namespace

double SplitValue(const Cards& before, int pair, DealerOdds& dealer, const SplitPlay* play) {
  const Cards base = before.Without(pair);  // the pair's other card went to the other hand
  PlayerOdds odds(base, dealer, play ? play->afterHit : nullptr);
  auto firstTwo = [&](const Cards& hand) {
    if (hand.Total() == 21) return odds.Stand(hand);
    if (play) return play->firstTwo(odds, hand);
    return std::max({odds.Stand(hand), odds.Hit(hand), odds.Double(hand)});
  };
  const Cards shoe = base.Without(pair);
  const double noBlackjack = dealer.NoBlackjack(shoe);
  SplitTree tree{0, 0, 0, play ? std::optional<bool>(play->resplit) : std::nullopt};
  double nonPair = 0;
  for (int v = 1; v <= 10; ++v) {
    if (shoe.count[v] == 0) continue;
    const double draw = static_cast<double>(shoe.count[v]) / shoe.size;
    const Cards hand = HandOf({pair, v});
    if (v == pair)
      tree.pairChance = draw * odds.NoBlackjack(hand) / noBlackjack;
    else
      nonPair += draw * firstTwo(hand);
  }
  tree.nonPairValue = nonPair / (noBlackjack * (1 - tree.pairChance));
  const Cards pairHand = HandOf({pair, pair});
  tree.pairValue = firstTwo(pairHand) / odds.NoBlackjack(pairHand);
  return tree.Split({Slot{true, 0}}, 0, 1, 2);
}

}  // namespace strategy
