// The coach's reading of its decision table: the hand each cell decides, and a damaged table
// refused whole with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StrategyTable.h"

using namespace cardorin;

namespace {

std::string BuiltTable() {
  std::ifstream in(std::string(CARDORIN_TEST_RESOURCES) + "/Data/strategy.tsv");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table with the line that starts with `start` replaced by `line` (dropped when empty).
std::string WithLine(const std::string& table, const std::string& start, const std::string& line) {
  // The leading newline makes the match start at the beginning of a line, so `start` must name a
  // line after the first. The line also has to end in a newline, since `end` is found from it.
  const size_t at = table.find("\n" + start) + 1;
  const size_t end = table.find('\n', at) + 1;
  return table.substr(0, at) + (line.empty() ? "" : line + "\n") + table.substr(end);
}

TEST(CoachTableTest, EachHandIsDecidedByItsPairSoftOrHardRow) {
  StrategyTable table;
  std::string error;
  ASSERT_TRUE(table.Parse(BuiltTable(), error)) << error;
  struct Case {
    std::vector<int32_t> ranks;
    int32_t up;
    const char* line;  // the line of the table that decides it
  };
  // Ranks 10 to 13 all count ten, so king and queen are a pair of tens and an up card of 13 reads
  // the 10 column. An ace counts 11 while the total stays within 21: {1, 5, 5} is soft 21, but {6,
  // 1, 10} is hard 17. Only two cards make a pair, so {8, 8, 3} is hard 19.
  const std::vector<Case> cases = {
      {{13, 6}, 10, "hard\t16\t10\t"}, {{8, 8}, 1, "pair\t8\tA\t"},
      {{13, 12}, 6, "pair\t10\t6\t"},  {{1, 1}, 6, "pair\tA\t6\t"},
      {{1, 6}, 6, "soft\t17\t6\t"},    {{6, 1, 10}, 13, "hard\t17\t10\t"},
      {{1, 5, 5}, 9, "soft\t21\t9\t"}, {{5, 4, 7}, 10, "hard\t16\t10\t"},
      {{2, 3}, 2, "hard\t5\t2\t"},     {{8, 8, 3}, 1, "hard\t19\tA\t"},
  };
  const std::string text = BuiltTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const StrategyCell* cell = table.For(c.ranks, c.up);
    ASSERT_NE(cell, nullptr);
    // The values of the named line, read back on their own.
    const size_t at = text.find("\n" + std::string(c.line)) + 1;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    std::istringstream fields(line);
    std::string row, total, up, value;
    fields >> row >> total >> up;
    for (int a = 0; a < kPlayCount; ++a) {
      fields >> value;
      // A "-" in the table marks a play without a value, which the cell must hold as an empty
      // optional and not as zero.
      EXPECT_EQ(cell->ev[a].has_value(), value != "-") << a;
      if (value != "-") {
        EXPECT_DOUBLE_EQ(*cell->ev[a], std::stod(value)) << a;
      }
    }
  }
  EXPECT_EQ(table.For({}, 10), nullptr);
  EXPECT_EQ(table.For({10, 6, 9}, 10), nullptr) << "a bust hand has no cell";
}

TEST(CoachTableTest, ADamagedTableIsRefusedWholeWithTheReason) {
  const std::string good = BuiltTable();
  struct Case {
    std::string text;
    std::string reason;
  };
  // Each case after the first spoils one line of a good table. "nan" needs refusing on purpose,
  // because the standard number parsers accept it. The line for 16 against 9 keeps the count at
  // 360 but doubles a hand that is already there.
  const std::vector<Case> cases = {
      {"", "it holds 0 hands instead of 360"},
      {WithLine(good, "hard\t16\t10\t", ""), "it holds 359 hands instead of 360"},
      {WithLine(good, "hard\t16\t10\t", "hard\t16\t10\t-0.5\tx\t-1\t-"), "not a number"},
      {WithLine(good, "hard\t16\t10\t", "hard\t16\t10\t-0.5\tnan\t-1\t-"), "not a number"},
      {WithLine(good, "hard\t16\t10\t", "hard\t16\t10\t-0.5\t-0.5"), "does not hold a row"},
      {WithLine(good, "hard\t16\t10\t", "hard\t16\t11\t-0.5\t-0.5\t-1\t-"), "names no hand"},
      {WithLine(good, "hard\t16\t10\t", "hard\t16\t9\t-0.5\t-0.5\t-1\t-"), "repeats a hand"},
      {WithLine(good, "pair\t8\tA\t", "pair\t8\tA\t-0.6\t-0.5\t-1\t-"), "lacks a value"},
      {WithLine(good, "hard\t16\t10\t", "hard\t16\t10\t-0.5\t-0.5\t-1\t0.1"), "no pair"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    StrategyTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(table.Loaded());
    // Null even where the damage is in the pair row and the line for hard 16 was fine: no row of a
    // refused table may be used.
    EXPECT_EQ(table.For({10, 6}, 10), nullptr);
  }
}

}  // namespace
