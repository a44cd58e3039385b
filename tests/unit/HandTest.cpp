// A player hand's totals, its best score and its shown text; blackjack, split and double rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameController.h"
#include "Hand.h"

using namespace cardorin;

namespace {

// Cards go in one by one through AddCard, so the totals under test are built up the way a deal
// builds them.
Hand HandOf(const std::vector<int32_t>& cards, int64_t bet = 500) {
  Hand h(bet);
  for (int32_t c : cards) h.AddCard(c);
  return h;
}

TEST(HandTest, TotalsBestScoreAndTextForEveryWayOfCountingAces) {
  struct Case {
    std::vector<int32_t> ranks;
    std::vector<int32_t> scores;
    int32_t score;
    std::string text;
  };
  // A hand has a second total, 10 higher, when it holds an ace and that total stays within 21. {6,
  // 1} gives 7 and 17; {6, 1, 10} would give 17 and 27, so only 17 remains. A high total of
  // exactly 21 stands alone, as for {1, 13}. Only one ace can count 11, as two would make 22.
  const std::vector<Case> cases = {
      {{}, {0}, 0, "0"},
      {{6, 1}, {7, 17}, 17, "7 | 17"},
      {{1, 13}, {21}, 21, "21"},
      {{1, 1}, {2, 12}, 12, "2 | 12"},
      {{1, 1, 1}, {3, 13}, 13, "3 | 13"},
      {{6, 1, 10}, {17}, 17, "17"},
      {{10, 6, 10}, {26}, 26, "26"},
      {{1, 5, 5}, {21}, 21, "21"},
      {{1, 6, 5}, {12}, 12, "12"},
      {{1, 1, 1, 1, 1, 1, 1, 1}, {8, 18}, 18, "8 | 18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ranks));
    const Hand h = HandOf(c.ranks);
    EXPECT_EQ(h.Scores(), c.scores);
    EXPECT_EQ(h.Score(), c.score);
    EXPECT_EQ(h.ScoreString(), c.text);
  }
}

TEST(HandTest, TheDealersTotalCountsOneAceAsElevenWhileThatStaysAtTwentyOneOrLess) {
  struct Case {
    std::vector<int32_t> ranks;
    int32_t total;
  };
  // The dealer gets one number: {5, 1, 1} is 7 and becomes 17, while {1, 2, 9} stays 12 because 22
  // is too much. The order of the cards makes no difference.
  const std::vector<Case> cases = {
      {{1, 6}, 17},     {{1, 1}, 12},    {{1, 1, 5}, 17},  {{5, 1}, 16},      {{10, 6, 1}, 17},
      {{1, 5, 13}, 16}, {{1, 2, 9}, 12}, {{13, 5, 1}, 16}, {{10, 6, 10}, 26}, {{5, 1, 1}, 17},
  };
  const GameController gc;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ranks));
    EXPECT_EQ(gc.ScoreDealer(c.ranks), c.total);
    // The controller and the hand each offer these totals, and the two must agree.
    EXPECT_EQ(gc.Score(c.ranks), HandOf(c.ranks).Scores());
  }
}

TEST(HandTest, CardCodesCountByRankWhateverTheSuit) {
  const Hand h = HandOf({401, 313});  // ace of suit 4, king of suit 3
  // The last two digits of a code are the rank, so 401 is kept as 1 and 313 as 13; the suit is
  // dropped.
  EXPECT_EQ(h.ranks_, (std::vector<int32_t>{1, 13}));
  EXPECT_EQ(h.Scores(), (std::vector<int32_t>{21}));
  EXPECT_TRUE(h.Blackjack());
}

TEST(HandTest, BlackjackNeedsTwoCardsOnAnUnsplitHand) {
  Hand split = HandOf({1, 13});
  // Split only records that the hand was split and leaves its cards alone, so the score is still
  // 21 while the blackjack is denied.
  split.Split();
  EXPECT_EQ(split.Score(), 21);
  EXPECT_FALSE(split.Blackjack());
  EXPECT_FALSE(HandOf({1, 5, 5}).Blackjack());  // 21 with three cards
  EXPECT_FALSE(HandOf({10, 9}).Blackjack());
}

TEST(HandTest, SplitableIsAPairOfEqualValueBelowDepthTwo) {
  struct Case {
    std::vector<int32_t> ranks;
    int splits;
    bool splitable;
  };
  // Pairs are compared by value: ranks 10 to 13 all count 10, so king and queen match, while ace
  // and king do not.
  const std::vector<Case> cases = {
      {{13, 13}, 0, true},   {{13, 12}, 0, true}, {{10, 11}, 0, true},
      {{8, 8}, 1, true},     {{1, 1}, 0, true},   {{1, 13}, 0, false},
      {{8, 8, 8}, 0, false}, {{8, 8}, 2, false},  {{8}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ranks) + " splits " + std::to_string(c.splits));
    Hand h = HandOf(c.ranks);
    for (int i = 0; i < c.splits; ++i) h.Split();
    EXPECT_EQ(h.Depth(), c.splits);
    EXPECT_EQ(h.Splitable(), c.splitable);
  }
}

TEST(HandTest, RemovingTheSecondAceOfAPairLeavesOneAce) {
  Hand h = HandOf({1, 1});
  h.RemoveCard(1);
  EXPECT_EQ(h.ranks_, (std::vector<int32_t>{1}));
  // The totals follow the removal: 2 and 12 for the pair become 1 and 11.
  EXPECT_EQ(h.Scores(), (std::vector<int32_t>{1, 11}));
  h.RemoveCard(5);  // no such card: unchanged
  EXPECT_EQ(h.ranks_.size(), 1u);
}

TEST(HandTest, DoubleDoublesTheStakeEachCall) {
  Hand h(500);
  EXPECT_FALSE(h.Doubled());
  h.Double();
  EXPECT_TRUE(h.Doubled());
  EXPECT_EQ(h.Bet(), 1000);
  // The current stake is doubled, not the first one: 500, then 1000, then 2000.
  h.Double();
  EXPECT_EQ(h.Bet(), 2000);
  EXPECT_EQ(h.Result(), ResultType::NONE);
}

TEST(HandTest, AHandSplitOffADepthOneHandMaySplitAgainWhileItsSourceMayNot) {
  Hand source = HandOf({8, 8});
  source.Split();  // the first split
  // A new hand starts at depth 0, so its one Split call brings it to 1 while the source is at 2.
  // Both then get an eight again, which leaves the depth to decide.
  Hand fresh(500);
  source.RemoveCard(1);
  fresh.AddCard(8);
  source.Split();  // the second split, from the source
  fresh.Split();
  source.AddCard(8);
  fresh.AddCard(8);
  EXPECT_EQ(source.Depth(), 2);
  EXPECT_FALSE(source.Splitable());
  EXPECT_EQ(fresh.Depth(), 1);
  EXPECT_TRUE(fresh.Splitable());
}

}  // namespace
