#pragma once
// The player's coins: the balance in hand and the stake on the bet spot (during a round, the
// round's first stake). The wallet is the only writer of both. Every change that moves coins in
// or out of the stored balance goes through the balance journal with the keys that belong to
// it; chips moved between the hand and the bet spot are not written (the deal saves them).
// After every change the subscribers hear of it, with its cause.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BalanceJournal.h"

namespace cardorin {

class Wallet {
 public:
  using Keys = BalanceJournal::Keys;
  using Listener = std::function<void(const std::string& cause)>;

  int64_t Cash() const { return cash_; }
  int64_t Bet() const { return bet_; }
  // The balance on disk: the hand, plus the bet spot's chips until they are dealt.
  int64_t Stored() const;

  // The balance found at start; nothing is staked.
  void Load(int64_t cash);

  // Chips from the hand to the bet spot, the bet spot set to `amount`, all back to the hand.
  void Stake(int64_t amount);
  void SetStake(int64_t amount);
  void ReturnStake();

  // Journaled changes of the stored balance, with `keys` set in the same step.
  void Credit(const std::string& cause, int64_t amount, const Keys& keys = {});
  void Debit(const std::string& cause, int64_t amount, const Keys& keys = {});
  // The bet spot's chips go into the round: they leave the stored balance.
  void DealStake(const Keys& keys);
  // A round put back at start: `firstStake` is on the table, outside the stored balance.
  void ResumeRound(int64_t firstStake);
  // The round is over: its first stake is forgotten and the bet spot is empty.
  void EndRound();
  // The last round's stake is no longer offered again ("Bet" cleared); announced as "forget".
  void ForgetLastStake();
  // Keys alone, in one transaction (a round's decision).
  void Write(const Keys& keys) const;

  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  void Move(const std::string& cause, int64_t before, const Keys& keys);
  void Announce(const std::string& cause) const;

  int64_t cash_ = 0;
  int64_t bet_ = 0;
  bool betDealt_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace cardorin
