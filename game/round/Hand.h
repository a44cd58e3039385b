#pragma once
// One player hand: its ranks, every total it can count, its stake, splits, double and result.
#include <cstdint>
#include <string>
#include <vector>

#include "ResultType.h"

namespace cardorin {

class Hand {
 public:
  explicit Hand(int64_t bet);

  void AddCard(int32_t code);  // code modulo 100 is the rank, so a bare rank works too
  void RemoveCard(int32_t index);
  void UpdateScore();
  void Double();
  void Split();

  int32_t Score() const { return _scores.back(); }
  std::string ScoreString() const;
  bool Blackjack() const;
  bool Splitable() const;
  ResultType Result() const { return _result; }
  void SetResult(ResultType r) { _result = r; }
  int64_t Bet() const { return _bet; }
  bool Doubled() const { return _double; }
  int32_t Depth() const { return _depth; }
  const std::vector<int32_t>& Scores() const { return _scores; }

  std::vector<int32_t> _ranks;

 private:
  std::vector<int32_t> _scores{0};
  int64_t _bet;
  int32_t _depth = 0;
  bool _double = false;
  ResultType _result = ResultType::NONE;
};

// Every total a list of ranks can count, as a hand keeps them.
std::vector<int32_t> ScoreRanks(const std::vector<int32_t>& ranks);

}  // namespace cardorin
