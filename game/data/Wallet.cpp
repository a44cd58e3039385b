/*
 * Keeps the coins in hand, the stake, and a flag telling whether the stake has been dealt, and
 * derives the stored balance from the three. A change of the stored balance notes the old value,
 * alters the fields and then goes through Move, which journals the old and new values before the
 * listeners hear of it. Shifts between hand and spot leave that sum as it was, so they are only
 * announced.
 */
#include "Wallet.h"

#include <algorithm>
#include <optional>

#include "CashStore.h"
#include "Coins.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {
namespace {

// The journal over this run's platform (which keeps nothing on a backend without files).
std::optional<BalanceJournal> PlatformJournal() {
  Platform& p = GetPlatform();
  return BalanceJournal(p.files(), p.prefs(), p.log());
}

}  // namespace

int64_t Wallet::Stored() const {
  return betDealt_ ? cash_ : AddCoins(cash_, bet_);
}

void Wallet::Load(int64_t cash) {
  cash_ = cash;
  bet_ = 0;
  betDealt_ = false;
  Announce("load");
}

void Wallet::Stake(int64_t amount) {
  cash_ = AddCoins(cash_, -amount);
  bet_ = AddCoins(bet_, amount);
  Announce("stake");
}

void Wallet::SetStake(int64_t amount) {
  // The old stake goes back to the hand first: with 300 in hand and 200 staked, SetStake(400)
  // leaves 100.
  cash_ = AddCoins(AddCoins(cash_, bet_), -amount);
  bet_ = amount;
  Announce("stake");
}

void Wallet::ReturnStake() {
  if (!betDealt_) cash_ = AddCoins(cash_, bet_);
  bet_ = 0;
  betDealt_ = false;
  Announce("stake");
}

void Wallet::Credit(const std::string& cause, int64_t amount, const Keys& keys) {
  const int64_t before = Stored();
  // A stored balance past the most a stored one may hold would read back as damage at the next
  // start, so the balance stops there.
  const int64_t onTheSpot = before - cash_;
  // With 300 in hand and 200 undealt on the spot, onTheSpot is 200 and the hand stops at kMaxCash
  // - 200; once the stake is dealt, onTheSpot is 0.
  cash_ = std::min(AddCoins(cash_, amount), CashStore::kMaxCash - onTheSpot);
  Move(cause, before, keys);
}

void Wallet::Debit(const std::string& cause, int64_t amount, const Keys& keys) {
  Credit(cause, -amount, keys);
}

void Wallet::DealStake(const Keys& keys) {
  // Must be read before the flag flips: 2000 in hand and 500 staked give 2500 before and 2000
  // after.
  const int64_t before = Stored();
  betDealt_ = true;
  Move("deal", before, keys);
}

void Wallet::ResumeRound(int64_t firstStake) {
  bet_ = firstStake;
  betDealt_ = true;
  Announce("resume");
}

void Wallet::EndRound() {
  bet_ = 0;
  betDealt_ = false;
  Announce("round");
}

void Wallet::ForgetLastStake() {
  GetPlatform().prefs().SetInt("Bet", 0);
  Announce("forget");
}

void Wallet::Write(const Keys& keys) const {
  if (std::optional<BalanceJournal> journal = PlatformJournal()) journal->Write(keys);
}

void Wallet::Move(const std::string& cause, int64_t before, const Keys& keys) {
  // Stored() supplies the new value here, so callers change the fields before calling Move.
  if (std::optional<BalanceJournal> journal = PlatformJournal())
    journal->Record(cause, before, Stored(), keys);
  Announce(cause);
}

void Wallet::Announce(const std::string& cause) const {
  for (const Listener& listener : listeners_) listener(cause);
}

}  // namespace cardorin
