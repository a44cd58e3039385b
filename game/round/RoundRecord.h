#pragma once
// The round in flight as it stands at its last decision, kept under the preference key "Round"
// from the deal to the payout so that a killed run can put the same table back: every hand's
// stake, cards, splits, double, result and seat, the dealer's cards, the rest of the shoe in its
// order with the cards the driver rigged to come next, the insurance, and the decisions taken.
// Its total stake is kept apart, under "RoundStake", so that even a record that cannot be read
// gives its stakes back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ResultType.h"
#include "cardorin/Math.h"

namespace cardorin {

struct RoundRecord {
  static constexpr char kKey[] = "Round";
  static constexpr char kStakeKey[] = "RoundStake";

  struct Seat {
    int64_t stake = 0;  // before a double
    std::vector<int32_t> cards;
    int32_t depth = 0;
    bool doubled = false;
    ResultType result = ResultType::NONE;
    // How the seat looks: where it stands, its score text, badge and background colours.
    Vec3 position;
    std::string score;
    Color badge;
    Color frame;
  };

  std::string stage;  // the stage's name
  int32_t current = 0;
  int64_t insurance = 0;
  bool insurancePaid = false;
  bool dealerTurn = false;  // every decision is made; the dealer plays
  std::vector<Seat> seats;
  std::vector<int32_t> dealer;
  std::vector<int32_t> shoe;
  std::vector<int32_t> rigged;
  std::vector<std::string> decisions;

  // What is staked on the table: every hand's stake (doubled by a double) and an unpaid insurance.
  int64_t Stakes() const;

  std::string Encode() const;
  // nullopt for a text that is not a record of this version.
  static std::optional<RoundRecord> Decode(const std::string& text);
};

}  // namespace cardorin
