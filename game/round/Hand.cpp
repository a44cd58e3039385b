/*
 * Counts a hand's possible totals from its ranks. AddCard and RemoveCard recount through
 * ScoreRanks, which leaves at least one total, and Score reads the last as the best. The depth
 * raised by Split then limits blackjacks and further splits.
 */
#include "Hand.h"

#include <cctype>

namespace cardorin {
namespace {

int CardValue(int32_t rank) {
  return rank >= 10 ? 10 : rank;
}

}  // namespace

const char* ResultTypeName(ResultType r) {
  switch (r) {
    case ResultType::NONE:
      return "NONE";
    case ResultType::BUST:
      return "BUST";
    case ResultType::LOSE:
      return "LOSE";
    case ResultType::PUSH:
      return "PUSH";
    case ResultType::WIN:
      return "WIN";
    case ResultType::BLACKJACK:
      return "BLACKJACK";
  }
  return "NONE";
}

std::string ResultTypeLower(ResultType r) {
  std::string s = ResultTypeName(r);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<int32_t> ScoreRanks(const std::vector<int32_t>& ranks) {
  std::vector<int32_t> scores{0};
  for (int32_t r : ranks) {
    // Each ace adds one alternative in which one more ace counts 11.
    if (r == 1) scores.push_back(scores.back() + 10);
    // Adds the ace's own 1 to every total, so an ace gives 1 and 11, and a 6 after it 7 and 17.
    for (int32_t& s : scores) s += CardValue(r);
  }
  // Erasing from the back keeps lower indexes valid; stopping at 1 keeps the lowest total even
  // when it is a bust.
  for (size_t i = scores.size() - 1; i >= 1; --i) {
    if (scores[i] > 21) {
      scores.erase(scores.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (scores[i] == 21) {
      // The list shrinks under the index here, so the loop must end.
      scores = {21};
      break;
    }
  }
  return scores;
}

Hand::Hand(int64_t bet) : bet_(bet) {}

void Hand::AddCard(int32_t code) {
  ranks_.push_back(code % 100);
  UpdateScore();
}

void Hand::RemoveCard(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(ranks_.size())) return;
  ranks_.erase(ranks_.begin() + index);
  UpdateScore();
}

void Hand::UpdateScore() {
  scores_ = ScoreRanks(ranks_);
}

void Hand::Double() {
  double_ = true;
  bet_ *= 2;
}

void Hand::Split() {
  ++depth_;
}

std::string Hand::ScoreString() const {
  std::string out;
  for (size_t i = 0; i < scores_.size(); ++i) {
    if (i) out += " | ";
    out += std::to_string(scores_[i]);
  }
  return out;
}

bool Hand::Blackjack() const {
  return ranks_.size() == 2 && Score() == 21 && depth_ <= 0;
}

bool Hand::Splitable() const {
  // Values are compared, not ranks: a king and a ten may split.
  return ranks_.size() == 2 && CardValue(ranks_[0]) == CardValue(ranks_[1]) && depth_ < 2;
}

}  // namespace cardorin
