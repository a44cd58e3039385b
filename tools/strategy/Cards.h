#pragma once
// A multiset of card values, for a shoe or a hand: 1 is an ace, 10 any ten-valued card (ten,
// jack, queen, king), 2 to 9 the rest. Suits never matter to the odds.
#include <array>
#include <cstdint>

namespace strategy {

constexpr int kAce = 1;
constexpr int kTen = 10;

struct Cards {
  std::array<int, 11> count{};  // index 0 unused
  int size = 0;

  void Add(int value, int n = 1) {
    count[value] += n;
    size += n;
  }
  void Remove(int value) {
    --count[value];
    --size;
  }
  Cards With(int value) const {
    Cards c = *this;
    c.Add(value);
    return c;
  }
  Cards Without(int value) const {
    Cards c = *this;
    c.Remove(value);
    return c;
  }
  // Six bits a value: unique for shoes of up to 63 cards of a value.
  uint64_t Key() const {
    uint64_t key = 0;
    for (int v = 1; v <= 10; ++v) key = (key << 6) | static_cast<uint64_t>(count[v]);
    return key;
  }
  // Aces counted as 1.
  int HardPoints() const {
    int points = 0;
    for (int v = 1; v <= 10; ++v) points += v * count[v];
    return points;
  }
  // One ace counted 11 while that stays at 21 or under.
  int Total() const {
    const int hard = HardPoints();
    return count[kAce] > 0 && hard + 10 <= 21 ? hard + 10 : hard;
  }
  bool Soft() const { return count[kAce] > 0 && HardPoints() + 10 <= 21; }
};

// The game's fresh shoe: two full decks, so eight of each value and 32 ten-valued cards.
inline Cards TwoDecks() {
  Cards shoe;
  for (int v = 1; v <= 9; ++v) shoe.Add(v, 8);
  shoe.Add(kTen, 32);
  return shoe;
}

inline Cards HandOf(std::initializer_list<int> values) {
  Cards hand;
  for (int v : values) hand.Add(v);
  return hand;
}

}  // namespace strategy
