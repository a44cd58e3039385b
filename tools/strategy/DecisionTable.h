#pragma once
// The decision table: for each player hand (hard 5-21, soft 13-21, pairs 2,2 to A,A) against
// each dealer up card (2 to ace), the expected value of standing, hitting, doubling and
// splitting, given that the dealer has no blackjack.
#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Cards.h"
#include "DealerOdds.h"

namespace strategy {

enum class Action { Stand, Hit, Double, Split };
constexpr int kActionCount = 4;
const char* ActionName(Action action);  // "stand", "hit", "double", "split"

enum class Row { Hard, Soft, Pair };
const char* RowName(Row row);  // "hard", "soft", "pair"

struct Cell {
  Row row = Row::Hard;
  int total = 0;  // a pair's card value (1 for aces)
  int up = 0;     // 1 for an ace
  std::array<double, kActionCount> ev{};

  bool Has(Action a) const { return row == Row::Pair || a != Action::Split; }
  double Ev(Action a) const { return ev[static_cast<int>(a)]; }
  // The best action among those allowed; `allowed` is indexed by Action.
  Action Best(std::array<bool, kActionCount> allowed = {true, true, true, true}) const;
};

// One dealer per up card, kept so their tables of odds serve every question about that card.
class Dealers {
 public:
  DealerOdds& For(int up);

 private:
  std::array<std::unique_ptr<DealerOdds>, 11> dealers_;
};

class DecisionTable {
 public:
  static constexpr int kUps[10] = {2, 3, 4, 5, 6, 7, 8, 9, 10, kAce};

  static DecisionTable Compute(Dealers& dealers);

  const Cell& At(Row row, int total, int up) const;
  // The cell that decides a hand of these cards: its pair row for a pair of two cards, else its
  // soft or hard total.
  const Cell& For(const Cards& hand, int up) const;
  const std::vector<Cell>& Cells() const { return cells_; }

  // One line a cell: ROW TOTAL UP then the four EVs ("-" where splitting is not possible),
  // with "A" for an ace.
  void Write(std::ostream& out) const;

 private:
  std::vector<Cell> cells_;
};

// The expected result per unit staked of a whole round played by the table: blackjacks paid
// 3 to 2, the dealer's blackjack taking the stake (a push against a player's blackjack), no
// insurance, every decision the table's best allowed action.
double ExpectedReturn(const DecisionTable& table, Dealers& dealers);

std::string CardName(int value);  // "A" for an ace, else the number

}  // namespace strategy
