/*
 * Turns a tab-separated text into a map from hand and up card to expected values, and finds the
 * cell for a hand in play. Parse collects rows in a local map and moves it into cells_ only when
 * every check has passed, so For meets either a full table or an empty one. Both build the same
 * Key, with an ace as 1 and ten-valued cards as 10, and a lookup succeeds only while they agree.
 */
#include "StrategyTable.h"

#include <cstdlib>
#include <sstream>

namespace cardorin {
namespace {

// 17 hard totals, 9 soft totals and 10 pairs make 36 hands, times 10 up cards: 360 cells.
constexpr int kCellCount = (17 + 9 + 10) * 10;

int CardValue(int32_t rank) {
  return rank >= 10 ? 10 : rank;
}

// "A" or a whole number from 1 to 21; 0 when the field is neither.
int ParseCard(const std::string& field) {
  if (field == "A") return 1;
  if (field.empty() || field.size() > 2) return 0;
  for (char c : field)
    if (c < '0' || c > '9') return 0;
  const int n = std::atoi(field.c_str());
  return n >= 1 && n <= 21 ? n : 0;
}

// A "-" succeeds and leaves `ev` unset; Parse then decides whether that hand may lack the value.
bool ParseEv(const std::string& field, std::optional<double>& ev) {
  if (field == "-") return true;
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  // The range test is written as a negation so that NaN, which fails both comparisons, is refused
  // too.
  if (field.empty() || *end != '\0' || !(value >= -2.5 && value <= 2.5)) return false;
  ev = value;
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

}  // namespace

const char* PlayName(Play play) {
  static const char* const names[] = {"stand", "hit", "double", "split"};
  return names[static_cast<int>(play)];
}

bool StrategyTable::Parse(const std::string& text, std::string& error) {
  cells_.clear();
  std::map<Key, StrategyCell> cells;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto f = Fields(line);
    const std::string where = "line " + std::to_string(number);
    if (f.size() != 7) {
      error = where + " does not hold a row, a total, an up card and four values";
      return false;
    }
    const char row = f[0] == "hard" ? 'h' : f[0] == "soft" ? 's' : f[0] == "pair" ? 'p' : 0;
    const Key key{row, ParseCard(f[1]), ParseCard(f[2])};
    // ParseCard admits totals up to 21, so the tighter limit of 10 for up cards and pairs is
    // applied here.
    if (row == 0 || key.total == 0 || key.up == 0 || key.up > 10 ||
        (row == 'p' && key.total > 10)) {
      error = where + " names no hand of the table";
      return false;
    }
    StrategyCell cell;
    cell.pair = row == 'p';
    for (int a = 0; a < kPlayCount; ++a)
      if (!ParseEv(f[3 + a], cell.ev[a])) {
        error = where + " holds a value that is not a number from -2.5 to 2.5";
        return false;
      }
    if (!cell.ev[0] || !cell.ev[1] || !cell.ev[2] || (cell.pair && !cell.ev[3])) {
      error = where + " lacks a value its hand needs";
      return false;
    }
    if (!cell.pair && cell.ev[3]) {
      error = where + " gives a split value to a hand that is no pair";
      return false;
    }
    if (!cells.emplace(key, cell).second) {
      error = where + " repeats a hand";
      return false;
    }
  }
  if (cells.size() != kCellCount) {
    error = "it holds " + std::to_string(cells.size()) + " hands instead of " +
            std::to_string(kCellCount);
    return false;
  }
  cells_ = std::move(cells);
  return true;
}

const StrategyCell* StrategyTable::For(const std::vector<int32_t>& ranks, int32_t upRank) const {
  if (ranks.empty()) return nullptr;
  int hard = 0;
  bool ace = false;
  for (int32_t r : ranks) {
    hard += CardValue(r);
    ace = ace || r == 1;
  }
  Key key{'h', hard, CardValue(upRank)};
  // The pair test comes first and compares values, not ranks: 10 and 13 share the row of tens, and
  // two aces take pair 1 rather than a soft total. Otherwise 1, 6 is hard 7 and becomes soft 17,
  // while 1, 6, 9 stays hard 16 because 26 is over 21.
  if (ranks.size() == 2 && CardValue(ranks[0]) == CardValue(ranks[1]))
    key = {'p', CardValue(ranks[0]), key.up};
  else if (ace && hard + 10 <= 21)
    key = {'s', hard + 10, key.up};
  auto it = cells_.find(key);
  return it == cells_.end() ? nullptr : &it->second;
}

}  // namespace cardorin
