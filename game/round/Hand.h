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

  int32_t Score() const { return scores_.back(); }
  std::string ScoreString() const;
  bool Blackjack() const;
  bool Splitable() const;
  ResultType Result() const { return result_; }
  void SetResult(ResultType r) { result_ = r; }
  int64_t Bet() const { return bet_; }
  bool Doubled() const { return double_; }
  int32_t Depth() const { return depth_; }
  const std::vector<int32_t>& Scores() const { return scores_; }

  std::vector<int32_t> ranks_;

 private:
  std::vector<int32_t> scores_{0};
  int64_t bet_;
  int32_t depth_ = 0;
  bool double_ = false;
  ResultType result_ = ResultType::NONE;
};

// Every total a list of ranks can count, as a hand keeps them.
std::vector<int32_t> ScoreRanks(const std::vector<int32_t>& ranks);

}  // namespace cardorin
