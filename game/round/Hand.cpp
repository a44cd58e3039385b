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
    for (int32_t& s : scores) s += CardValue(r);
  }
  for (size_t i = scores.size() - 1; i >= 1; --i) {
    if (scores[i] > 21) {
      scores.erase(scores.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (scores[i] == 21) {
      scores = {21};
      break;
    }
  }
  return scores;
}

Hand::Hand(int64_t bet) : _bet(bet) {}

void Hand::AddCard(int32_t code) {
  _ranks.push_back(code % 100);
  UpdateScore();
}

void Hand::RemoveCard(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_ranks.size())) return;
  _ranks.erase(_ranks.begin() + index);
  UpdateScore();
}

void Hand::UpdateScore() {
  _scores = ScoreRanks(_ranks);
}

void Hand::Double() {
  _double = true;
  _bet *= 2;
}

void Hand::Split() {
  ++_depth;
}

std::string Hand::ScoreString() const {
  std::string out;
  for (size_t i = 0; i < _scores.size(); ++i) {
    if (i) out += " | ";
    out += std::to_string(_scores[i]);
  }
  return out;
}

bool Hand::Blackjack() const {
  return _ranks.size() == 2 && Score() == 21 && _depth <= 0;
}

bool Hand::Splitable() const {
  return _ranks.size() == 2 && CardValue(_ranks[0]) == CardValue(_ranks[1]) && _depth < 2;
}

}  // namespace cardorin
