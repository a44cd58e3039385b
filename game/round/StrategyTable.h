#pragma once
// The coach's decision table, the resource "Data/strategy" that the strategy analyzer computes
// at build time: for each player hand (hard 5-21, soft 13-21, the pairs 2,2 to A,A) against
// each dealer up card, the expected value per unit staked of standing, hitting, doubling and
// splitting, given that the dealer has no blackjack.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

enum class Play { Stand, Hit, Double, Split };  // in the order of the table's action buttons
constexpr int kPlayCount = 4;
const char* PlayName(Play play);  // "stand", "hit", "double", "split"

struct StrategyCell {
  bool pair = false;
  std::array<std::optional<double>, kPlayCount> ev;  // splitting only in the pair rows
};

class StrategyTable {
 public:
  // Reads the whole table; on a malformed or incomplete text it keeps nothing, says why in
  // `error` and answers false.
  bool Parse(const std::string& text, std::string& error);
  bool Loaded() const { return !cells_.empty(); }
  // The cell that decides a hand of these ranks (1 to 13) against the dealer's up card rank: a
  // two-card pair by its pair row, any other hand by its soft or hard total. Null when the
  // table has none (an empty or bust hand, or no table).
  const StrategyCell* For(const std::vector<int32_t>& ranks, int32_t upRank) const;

 private:
  struct Key {
    char row;   // 'h', 's' or 'p'
    int total;  // a pair's card value, 1 for aces
    int up;     // 1 for an ace, 10 for every ten-valued card
    auto operator<=>(const Key&) const = default;
  };
  std::map<Key, StrategyCell> cells_;
};

}  // namespace cardorin
