// The coach's analyzer: its odds on shoes small enough to work by hand, the dealer's odds on a
// real shoe against a plain enumeration of every draw order, the resplit rules, and its
// decision table against the published basic-strategy chart for two decks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Cards.h"
#include "DealerOdds.h"
#include "DecisionTable.h"
#include "PlayerOdds.h"
#include "SplitOdds.h"

using namespace strategy;

namespace {

Cards ShoeOf(std::initializer_list<std::pair<int, int>> valueCounts) {
  Cards shoe;
  for (auto [value, n] : valueCounts) shoe.Add(value, n);
  return shoe;
}

TEST(StrategyOddsTest, DealerAndStandingOddsWorkedByHand) {
  // Dealer 6 up, left in the shoe: three tens, a 6 and a 5.
  //   hole ten (3/5): 16, then ten or 6 bust (3/4), 5 makes 21 (1/4)
  //   hole 6 (1/5): 12, then a ten busts (3/4), the 5 makes 17 (1/4)
  //   hole 5 (1/5): 11, then a ten makes 21 (3/4), the 6 makes 17 (1/4)
  // Bust 9/20 + 3/20 = 0.6, 21 3/20 + 3/20 = 0.3, 17 0.1; standing on 20 wins 0.7, loses 0.3.
  DealerOdds six(6);
  const Cards shoe = ShoeOf({{kTen, 3}, {6, 1}, {5, 1}});
  const DealerOutcome& out = six.Outcome(shoe);
  EXPECT_DOUBLE_EQ(out.chance[DealerOutcome::kBust], 0.6);
  EXPECT_DOUBLE_EQ(out.chance[21 - 17], 0.3);
  EXPECT_DOUBLE_EQ(out.chance[0], 0.1);
  EXPECT_DOUBLE_EQ(out.NoBlackjack(), 1);
  PlayerOdds odds(shoe.With(kTen).With(kTen), six);
  EXPECT_DOUBLE_EQ(odds.Stand(HandOf({kTen, kTen})), 0.4);

  // Ten up over an ace, a ten and two 7s: the peek rules the ace out of the hole (3/4 left);
  // then the ten makes 20 (1/4), a 7 makes 17 (2/4). Standing on 18: (2/4 - 1/4) / (3/4) = 1/3.
  DealerOdds ten(kTen);
  const Cards tenShoe = ShoeOf({{kAce, 1}, {kTen, 1}, {7, 2}});
  EXPECT_DOUBLE_EQ(ten.NoBlackjack(tenShoe), 0.75);
  PlayerOdds tenOdds(tenShoe.With(kTen).With(8), ten);
  const Cards eighteen = HandOf({kTen, 8});
  EXPECT_DOUBLE_EQ(tenOdds.Stand(eighteen) / tenOdds.NoBlackjack(eighteen), 1.0 / 3);

  // Hitting 12 against that 6 from the first shoe:
  //   a ten (3/5) busts;
  //   the 6 (1/5) makes 18 over {T,T,T,5}: hole ten (3/4) -> 16, then a ten busts (2/3) or
  //   the 5 makes 21; hole 5 (1/4) -> 11, then 21. Bust 1/2, 21 1/2: standing scores 0, and
  //   hitting again busts;
  //   the 5 (1/5) makes 17 over {T,T,T,6}: every dealer draw busts, +1.
  // Hit: -3/5 + 0 + 1/5 = -0.4; standing on 12 wins only on the bust, 0.6 - 0.4 = 0.2.
  PlayerOdds twelve(shoe.With(kTen).With(2), six);
  const Cards hand12 = HandOf({kTen, 2});
  EXPECT_NEAR(twelve.Hit(hand12), -0.4, 1e-12);
  EXPECT_NEAR(twelve.Stand(hand12), 0.6 - 0.4, 1e-12);
}

// Every order in which the dealer can draw, one by one: slow, plain, and a different way to
// the same numbers as the analyzer's states of drawn cards.
void EveryDrawOrder(const Cards& shoe, const Cards& dealer, double chance, int up,
                    std::array<double, 6>& out) {
  const int total = dealer.Total();
  if (total >= 17) {
    out[total > 21 ? DealerOutcome::kBust : total - 17] += chance;
    return;
  }
  for (int v = 1; v <= 10; ++v) {
    if (shoe.count[v] == 0) continue;
    if (dealer.size == 1 && ((up == kTen && v == kAce) || (up == kAce && v == kTen))) continue;
    EveryDrawOrder(shoe.Without(v), dealer.With(v), chance * shoe.count[v] / shoe.size, up, out);
  }
}

TEST(StrategyOddsTest, DealerOddsOnTwoDecksMatchEveryDrawOrder) {
  for (int up : {6, kTen, kAce}) {
    SCOPED_TRACE(up);
    const Cards shoe = TwoDecks().Without(up).Without(kTen).Without(kTen);
    std::array<double, 6> expected{};
    EveryDrawOrder(shoe, HandOf({up}), 1, up, expected);
    DealerOdds dealer(up);
    const DealerOutcome& out = dealer.Outcome(shoe);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(out.chance[k], expected[k], 1e-12) << k;
    if (up == 6) {
      // A 6 up over a full shoe busts about 42 times in 100 (42.08 in an endless shoe);
      // standing on 20 wins whatever the dealer makes but 20 and 21.
      EXPECT_NEAR(dealer.Outcome(TwoDecks().Without(6)).chance[DealerOutcome::kBust], 0.4208,
                  0.002);
      PlayerOdds odds(TwoDecks().Without(up), dealer);
      const double stand20 =
          expected[DealerOutcome::kBust] + expected[0] + expected[1] + expected[2] - expected[4];
      EXPECT_NEAR(odds.Stand(HandOf({kTen, kTen})), stand20, 1e-12);
    }
  }
}

TEST(StrategyOddsTest, SplitsGoOnToFourHandsAndNeverSplitAHandThrice) {
  // Dealer 6 up over 8s and tens only: any two more cards bust the dealer, so every hand the
  // split makes wins one stake and the value is the expected number of hands. Two 8s are left
  // for the split hands' second cards among six tens: a second card pairs with p = 1/4.
  //   first hand no pair (1 - p): 2 hands, or the second pairs and splits into two (depth 2
  //   and 1) of which the new one may split once more: (1 - p)(2(1 - p) + p(3 + p));
  //   first hand pairs (p): split to 3 (depth 2, 1, and the second hand); a fourth comes if the
  //   new hand or the second pairs: p(3 + 1 - (1 - p)^2).
  const double p = 0.25;
  const double hands = (1 - p) * (2 * (1 - p) + p * (3 + p)) + p * (4 - (1 - p) * (1 - p));
  DealerOdds six(6);
  EXPECT_NEAR(SplitValue(ShoeOf({{8, 4}, {kTen, 6}}), 8, six), hands, 1e-12);
  // No 8 left for a second card: exactly two hands.
  EXPECT_NEAR(SplitValue(ShoeOf({{8, 2}, {kTen, 6}}), 8, six), 2, 1e-12);
}

// The published basic-strategy chart for two decks, dealer standing on soft 17, double on any
// two cards, double after splitting, no surrender; columns are the dealer's 2 to 10, then ace.
const std::map<std::string, std::string> kChart = {
    {"hard 5", "HHHHHHHHHH"},  {"hard 6", "HHHHHHHHHH"},  {"hard 7", "HHHHHHHHHH"},
    {"hard 8", "HHHHHHHHHH"},  {"hard 9", "DDDDDHHHHH"},  {"hard 10", "DDDDDDDDHH"},
    {"hard 11", "DDDDDDDDDD"}, {"hard 12", "HHSSSHHHHH"}, {"hard 13", "SSSSSHHHHH"},
    {"hard 14", "SSSSSHHHHH"}, {"hard 15", "SSSSSHHHHH"}, {"hard 16", "SSSSSHHHHH"},
    {"hard 17", "SSSSSSSSSS"}, {"hard 18", "SSSSSSSSSS"}, {"hard 19", "SSSSSSSSSS"},
    {"hard 20", "SSSSSSSSSS"}, {"hard 21", "SSSSSSSSSS"}, {"soft 13", "HHHDDHHHHH"},
    {"soft 14", "HHHDDHHHHH"}, {"soft 15", "HHDDDHHHHH"}, {"soft 16", "HHDDDHHHHH"},
    {"soft 17", "HDDDDHHHHH"}, {"soft 18", "SDDDDSSHHH"}, {"soft 19", "SSSSSSSSSS"},
    {"soft 20", "SSSSSSSSSS"}, {"soft 21", "SSSSSSSSSS"}, {"pair 2", "PPPPPPHHHH"},
    {"pair 3", "PPPPPPHHHH"},  {"pair 4", "HHHPPHHHHH"},  {"pair 5", "DDDDDDDDHH"},
    {"pair 6", "PPPPPPHHHH"},  {"pair 7", "PPPPPPHHHH"},  {"pair 8", "PPPPPPPPPP"},
    {"pair 9", "PPPPPSPPSS"},  {"pair 10", "SSSSSSSSSS"}, {"pair A", "PPPPPPPPPP"},
};

// Cells where these rules' exact odds choose otherwise than the chart, each with the two EVs
// that decide it: close calls the chart's own rules (no hitting or resplitting aces, a
// different split reckoning) tip the other way.
struct Difference {
  std::string cell;
  int up;
  char ours, chart;
  double oursEv, chartEv;
};
const std::vector<Difference> kDifferences = {
    // 7,7 against an 8: splitting loses 0.3873 of a stake, hitting 0.3895.
    {"pair 7", 8, 'P', 'H', -0.387250, -0.389533},
};

char Letter(Action a) {
  return "SHDP"[static_cast<int>(a)];
}
Action FromLetter(char c) {
  return c == 'S'   ? Action::Stand
         : c == 'H' ? Action::Hit
         : c == 'D' ? Action::Double
                    : Action::Split;
}

TEST(StrategyTableTest, AgreesWithThePublishedChartButForCloseCallsItExplains) {
  Dealers dealers;
  const DecisionTable table = DecisionTable::Compute(dealers);
  ASSERT_EQ(table.Cells().size(), kChart.size() * 10);
  int differing = 0;
  for (const Cell& cell : table.Cells()) {
    const std::string name =
        std::string(RowName(cell.row)) + " " +
        (cell.row == Row::Pair ? CardName(cell.total) : std::to_string(cell.total));
    const int column = cell.up == kAce ? 9 : cell.up - 2;
    const char chart = kChart.at(name)[column];
    const char ours = Letter(cell.Best());
    if (ours == chart) continue;
    ++differing;
    const std::string where = name + " against " + CardName(cell.up);
    const Difference* known = nullptr;
    for (const Difference& d : kDifferences)
      if (d.cell == name && d.up == cell.up) known = &d;
    if (known == nullptr) {
      ADD_FAILURE() << where << ": " << ours << " (" << cell.Ev(FromLetter(ours))
                    << ") where the chart has " << chart << " (" << cell.Ev(FromLetter(chart))
                    << ")";
      continue;
    }
    EXPECT_EQ(ours, known->ours) << where;
    EXPECT_EQ(chart, known->chart) << where;
    EXPECT_NEAR(cell.Ev(FromLetter(ours)), known->oursEv, 5e-6) << where;
    EXPECT_NEAR(cell.Ev(FromLetter(chart)), known->chartEv, 5e-6) << where;
    EXPECT_LT(known->oursEv - known->chartEv, 0.01) << where << " is no close call";
  }
  EXPECT_EQ(differing, static_cast<int>(kDifferences.size()));
}

TEST(StrategyTableTest, CellsAverageTheHandsTheyStandFor) {
  Dealers dealers;
  const DecisionTable table = DecisionTable::Compute(dealers);
  // Hard 16 against a 10 stands for 10+6 and 9+7, never the pair of 8s, which has its own row.
  const Cell& hard16 = table.At(Row::Hard, 16, kTen);
  const Cell& eights = table.At(Row::Pair, 8, kTen);
  EXPECT_NE(hard16.Ev(Action::Hit), eights.Ev(Action::Hit));
  EXPECT_EQ(&table.For(HandOf({8, 8}), kTen), &eights);
  EXPECT_EQ(&table.For(HandOf({kTen, 6}), kTen), &hard16);
  EXPECT_EQ(&table.For(HandOf({5, 4, 7}), kTen), &hard16);
  EXPECT_EQ(&table.For(HandOf({kAce, 6}), 6), &table.At(Row::Soft, 17, 6));
  // Hitting a hard 21 always busts; a soft 21 never can.
  EXPECT_DOUBLE_EQ(table.At(Row::Hard, 21, 6).Ev(Action::Hit), -1);
  EXPECT_GT(table.At(Row::Soft, 21, 6).Ev(Action::Hit), 0);
  // Splitting is offered in the pair rows only.
  EXPECT_FALSE(hard16.Has(Action::Split));
  EXPECT_EQ(eights.Best({true, true, true, false}), Action::Hit);
}

}  // namespace
