/*
 * Computes the expected result of each action for hard, soft and pair hands against each up card,
 * prints the table and measures what a round returns when it is followed. For each up card,
 * Compute lists the deals, HandsOf picks those a cell stands for and ComputeCell averages them.
 * RowIndex and UpIndex fix the flat layout that Compute writes and At reads. ExpectedReturn takes
 * its actions from the finished table but their values from the odds of the exact hand, and
 * Dealers lets both computations share the dealer odds of an up card.
 */
#include "DecisionTable.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>

#include "PlayerOdds.h"
#include "SplitOdds.h"

namespace strategy {
namespace {

// Hard 4 and soft 12 have no row, as they can only be a pair of twos or of aces, which the pair
// rows hold.
constexpr int kHardFirst = 5, kHardLast = 21, kSoftFirst = 13, kSoftLast = 21;
constexpr int kHardRows = kHardLast - kHardFirst + 1;
constexpr int kSoftRows = kSoftLast - kSoftFirst + 1;
constexpr int kPairRows = 10;
constexpr int kUpCount = 10;

int UpIndex(int up) {
  return up == kAce ? 9 : up - 2;
}

// Hard rows come first, then soft, then pairs with the aces last: a pair of eights is row 17 + 9 +
// 6 = 32.
int RowIndex(Row row, int total) {
  switch (row) {
    case Row::Hard:
      return total - kHardFirst;
    case Row::Soft:
      return kHardRows + total - kSoftFirst;
    case Row::Pair:
      return kHardRows + kSoftRows + (total == kAce ? 9 : total - 2);
  }
  return 0;
}

// Cards pair by value, so a jack and a king count as a pair of tens.
bool IsPair(const Cards& hand) {
  if (hand.size != 2) return false;
  for (int v = 1; v <= 10; ++v)
    if (hand.count[v] == 2) return true;
  return false;
}

// Expects a hand that IsPair accepts; 0 means no value occurs exactly twice.
int PairValue(const Cards& hand) {
  for (int v = 1; v <= 10; ++v)
    if (hand.count[v] == 2) return v;
  return 0;
}

// A hand the cell stands for, with the chance of being dealt it.
struct Composition {
  Cards hand;
  double chance;
};

// Every way to be dealt `cards` cards from `shoe`, as multisets with their chances.
std::vector<Composition> Deals(const Cards& shoe, int cards) {
  // Orders of the same cards meet under one key and their chances add up: ten-ace and ace-ten
  // become one hand.
  std::map<uint64_t, Composition> found;
  // The lambda receives itself as an argument, since it cannot name itself to recurse.
  auto deal = [&](auto& self, const Cards& hand, double chance) -> void {
    if (hand.size == cards) {
      auto [it, added] = found.try_emplace(hand.Key(), Composition{hand, 0});
      it->second.chance += chance;
      return;
    }
    for (int v = 1; v <= 10; ++v) {
      // Cards are drawn without replacement, so both the count and the shoe size shrink by what
      // the hand already holds.
      const int left = shoe.count[v] - hand.count[v];
      if (left > 0) self(self, hand.With(v), chance * left / (shoe.size - hand.size));
    }
  };
  deal(deal, Cards{}, 1);
  std::vector<Composition> deals;
  for (auto& [key, c] : found) deals.push_back(c);
  return deals;
}

// The hands a cell averages over: two-card hands of its total that are no pair, or, where
// there are none, the pair (hard 20 is two tens) or three-card hands (hard 21).
std::vector<Composition> HandsOf(Row row, int total, const std::vector<Composition>& two,
                                 const std::vector<Composition>& three) {
  std::vector<Composition> hands;
  // Softness is compared as well as the total, so ace-six never lands in the hard 17 row.
  auto fits = [&](const Cards& h) { return h.Total() == total && h.Soft() == (row == Row::Soft); };
  if (row == Row::Pair) {
    for (const Composition& c : two)
      if (IsPair(c.hand) && PairValue(c.hand) == total) hands.push_back(c);
    return hands;
  }
  // Hard 16, for example, averages 10-6 and 9-7 and leaves 8-8 to the pair row.
  for (const Composition& c : two)
    if (!IsPair(c.hand) && fits(c.hand)) hands.push_back(c);
  if (hands.empty())
    for (const Composition& c : two)
      if (fits(c.hand)) hands.push_back(c);
  if (hands.empty())
    for (const Composition& c : three)
      if (fits(c.hand)) hands.push_back(c);
  return hands;
}

Cell ComputeCell(Row row, int total, int up, const std::vector<Composition>& hands,
                 PlayerOdds& odds, const Cards& before) {
  Cell cell{row, total, up, {}};
  double joined[3] = {0, 0, 0};
  double peek = 0;
  for (const Composition& c : hands) {
    joined[0] += c.chance * odds.Stand(c.hand);
    joined[1] += c.chance * odds.Hit(c.hand);
    joined[2] += c.chance * odds.Double(c.hand);
    peek += c.chance * odds.NoBlackjack(c.hand);
  }
  // The sums carry the chance of no dealer blackjack as a factor. Dividing the totals, not each
  // hand's value, weights every hand properly, and the deal chances need not add up to 1 because
  // they cancel.
  for (int a = 0; a < 3; ++a) cell.ev[a] = joined[a] / peek;
  // Stored undivided: the split value is already conditional on no dealer blackjack, and
  // ExpectedReturn multiplies it by that chance for the same reason.
  if (row == Row::Pair) cell.ev[3] = SplitValue(before, total, odds.Dealer());
  return cell;
}

}  // namespace

const char* ActionName(Action action) {
  // The order must follow the numbering of Action, which also indexes ev.
  static const char* const names[] = {"stand", "hit", "double", "split"};
  return names[static_cast<int>(action)];
}

const char* RowName(Row row) {
  static const char* const names[] = {"hard", "soft", "pair"};
  return names[static_cast<int>(row)];
}

std::string CardName(int value) {
  return value == kAce ? "A" : std::to_string(value);
}

Action Cell::Best(std::array<bool, kActionCount> allowed) const {
  int best = -1;
  for (int a = 0; a < kActionCount; ++a) {
    if (!allowed[a] || !Has(static_cast<Action>(a))) continue;
    // The strict comparison gives a tie to the earlier action, so stand beats an equal hit.
    if (best < 0 || ev[a] > ev[best]) best = a;
  }
  // When no action is both allowed and present in the cell, the answer is stand.
  return static_cast<Action>(best < 0 ? 0 : best);
}

DealerOdds& Dealers::For(int up) {
  // Built on first use and then kept, so later callers find its cache already filled.
  if (!dealers_[up]) dealers_[up] = std::make_unique<DealerOdds>(up);
  return *dealers_[up];
}

DecisionTable DecisionTable::Compute(Dealers& dealers) {
  DecisionTable table;
  // 17 hard, 9 soft and 10 pair rows by 10 up cards: 360 cells.
  table.cells_.resize((kHardRows + kSoftRows + kPairRows) * kUpCount);
  for (int up : kUps) {
    // The up card leaves the shoe first, so the player's hands are dealt from 103 cards.
    const Cards before = TwoDecks().Without(up);
    PlayerOdds odds(before, dealers.For(up));
    const std::vector<Composition> two = Deals(before, 2), three = Deals(before, 3);
    auto fill = [&](Row row, int total) {
      const auto hands = HandsOf(row, total, two, three);
      table.cells_[RowIndex(row, total) * kUpCount + UpIndex(up)] =
          ComputeCell(row, total, up, hands, odds, before);
    };
    for (int t = kHardFirst; t <= kHardLast; ++t) fill(Row::Hard, t);
    for (int t = kSoftFirst; t <= kSoftLast; ++t) fill(Row::Soft, t);
    for (int v = 2; v <= 10; ++v) fill(Row::Pair, v);
    fill(Row::Pair, kAce);
  }
  return table;
}

const Cell& DecisionTable::At(Row row, int total, int up) const {
  const bool inRange = row == Row::Hard   ? total >= kHardFirst && total <= kHardLast
                       : row == Row::Soft ? total >= kSoftFirst && total <= kSoftLast
                                          : total >= 1 && total <= 10;
  // Checked before indexing because a bad total could hit a real cell: hard 22 would land in the
  // row of soft 13.
  if (!inRange || up < 1 || up > 10) throw std::out_of_range("no such cell");
  return cells_[RowIndex(row, total) * kUpCount + UpIndex(up)];
}

const Cell& DecisionTable::For(const Cards& hand, int up) const {
  // Pairs are looked up first, so 8-8 finds its own row and not hard 16. A hand over 21 has no row
  // and makes At throw.
  if (IsPair(hand)) return At(Row::Pair, PairValue(hand), up);
  return At(hand.Soft() ? Row::Soft : Row::Hard, hand.Total(), up);
}

void DecisionTable::Write(std::ostream& out) const {
  out << "# The coach's decision table, computed by cardorin_strategy for two fresh decks, the\n"
         "# dealer standing on soft 17 after peeking, double on any two cards and after splits,\n"
         "# splits to four hands. Expected result per unit staked, given no dealer blackjack.\n"
         "# row\ttotal\tup\tstand\thit\tdouble\tsplit\n";
  char number[32];
  for (const Cell& c : cells_) {
    out << RowName(c.row) << '\t'
        << (c.row == Row::Pair ? CardName(c.total) : std::to_string(c.total)) << '\t'
        << CardName(c.up);
    for (int a = 0; a < kActionCount; ++a) {
      // A dash keeps the columns aligned where the cell has no such action.
      if (!c.Has(static_cast<Action>(a))) {
        out << "\t-";
        continue;
      }
      std::snprintf(number, sizeof number, "%.6f", c.ev[a]);
      out << '\t' << number;
    }
    out << '\n';
  }
}

// Averages the result of a round over each up card and two-card deal, per unit first staked.
double ExpectedReturn(const DecisionTable& table, Dealers& dealers) {
  const Cards full = TwoDecks();
  double total = 0;
  for (int up : DecisionTable::kUps) {
    DealerOdds& dealer = dealers.For(up);
    const Cards before = full.Without(up);
    auto hitByTable = [&](const Cards& hand) {
      // Only stand and hit are offered, since this rule decides on hands that are already being
      // drawn to.
      return table.For(hand, up).Best({true, true, false, false}) == Action::Hit;
    };
    auto play = [&](PlayerOdds& odds, const Cards& hand, Action action) {
      switch (action) {
        case Action::Stand:
          return odds.Stand(hand);
        case Action::Hit:
          return odds.Hit(hand);
        case Action::Double:
          return odds.Double(hand);
        // Not reached in practice: the deal loop below handles splits itself, and splitPlay does
        // not allow them.
        case Action::Split:
          break;
      }
      return 0.0;
    };
    SplitPlay splitPlay{
        hitByTable,
        [&](PlayerOdds& odds, const Cards& hand) {
          return play(odds, hand, table.For(hand, up).Best({true, true, true, false}));
        },
        true};
    PlayerOdds odds(before, dealer, hitByTable);
    double round = 0;
    for (const Composition& c : Deals(before, 2)) {
      const double peek = odds.NoBlackjack(c.hand);
      double value = 0;
      if (c.hand.Total() == 21) {
        // Settled before the table is consulted, so a two-card 21 is never played on.
        value = 1.5 * peek;  // a blackjack; against the dealer's it pushes
      } else {
        // A dealer blackjack costs the stake, so a peek of 0.92 starts the value at -0.08. The
        // values from play already include the peek factor and are added as they are.
        value = -(1 - peek);
        const Action action = table.For(c.hand, up).Best();
        if (action == Action::Split)
          value += peek * SplitValue(before, PairValue(c.hand), dealer, &splitPlay);
        else
          value += play(odds, c.hand, action);
      }
      round += c.chance * value;
    }
    // Weights the round by the chance of this up card: 32/104 for a ten, 8/104 for any other
    // value.
    total += static_cast<double>(full.count[up]) / full.size * round;
  }
  return total;
}

}  // namespace strategy
