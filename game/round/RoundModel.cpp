/*
 * Holds the state of one round and tells its listeners which part has changed. Begin or Restore
 * empties the table, cards and seats are then added, and End clears the seats between rounds.
 * Setters change their fields first and announce afterwards, so listeners read the new values. A
 * hand is scored as soon as a card is added, while the landed count and score text wait for
 * LandCards.
 */
#include "RoundModel.h"

#include <utility>

#include "Card.h"
#include "SeatView.h"
#include "cardorin/Node.h"

namespace cardorin {

const char* StageName(RoundStage stage) {
  switch (stage) {
    case RoundStage::READY:
      return "READY";
    case RoundStage::INITIAL_DEAL:
      return "INITIAL_DEAL";
    case RoundStage::INSURANCE:
      return "INSURANCE";
    case RoundStage::PLAYER_DEAL:
      return "PLAYER_DEAL";
    case RoundStage::AFTER_DEAL:
      return "AFTER_DEAL";
    case RoundStage::DEALER_TURN:
      return "DEALER_TURN";
    case RoundStage::GAME_OVER:
      return "GAME_OVER";
  }
  return "READY";
}

const Seat* RoundModel::CurrentSeat() const {
  // Yields null once End has cleared the seats. The pointer leads into the vector, so it must not
  // be kept across AddSeat or SplitSeat.
  if (current_ < 0 || current_ >= static_cast<int32_t>(seats_.size())) return nullptr;
  return &seats_[current_];
}

std::vector<int32_t> RoundModel::DealerRanks() const {
  std::vector<int32_t> ranks;
  for (const Ref<Card>& card : dealerCards_)
    if (card) ranks.push_back(card->type() % 100);
  return ranks;
}

// Leaves the current seat and the insurance stake alone; End is what sets both to 0 for the next
// round.
void RoundModel::Begin() {
  stage_ = RoundStage::INITIAL_DEAL;
  decisions_.clear();
  dealerTurn_ = false;
  insurancePaid_ = false;
  shoe_.Fill();
  choices_ = PlayerChoices{};
  dealerCards_.clear();
  dealerCounted_ = 0;
  seats_.clear();
  Announce(Change::Stage);
  Announce(Change::Choices);
  Announce(Change::Dealer);
  Announce(Change::Seats);
}

void RoundModel::SetStage(RoundStage stage) {
  stage_ = stage;
  Announce(Change::Stage);
}

void RoundModel::SetDealing(bool dealing) {
  dealing_ = dealing;
  Announce(Change::Dealing);
}

void RoundModel::SetResuming(bool resuming) {
  resuming_ = resuming;
}

void RoundModel::SetDealerHand(Node* hand) {
  dealerHand_ = hand;
  Announce(Change::Dealer);
}

void RoundModel::AddDealerCard(Card* card) {
  dealerCards_.emplace_back(card);
  Announce(Change::Dealer);
}

void RoundModel::AddSeat(Seat seat) {
  seats_.push_back(std::move(seat));
  Announce(Change::Seats);
}

void RoundModel::DealTo(size_t seat, Card* card) {
  if (seat >= seats_.size() || !card) return;
  seats_[seat].cards.emplace_back(card);
  // The total counts the card from now on, before LandCards updates the text.
  seats_[seat].hand.AddCard(card->type());
  Announce(Change::Seats);
}

void RoundModel::LandCards(size_t seat) {
  if (seat >= seats_.size()) return;
  Seat& s = seats_[seat];
  s.landed = s.cards.size();
  s.score = s.hand.ScoreString();
  Announce(Change::Seats);
}

void RoundModel::EndHand(size_t seat) {
  if (seat >= seats_.size()) return;
  Seat& s = seats_[seat];
  s.over = true;
  // One final total replaces the alternatives, as "17" for "7 | 17".
  s.score = std::to_string(s.hand.Score());
  Announce(Change::Seats);
}

void RoundModel::Decide(const std::string& decision) {
  decisions_.push_back(decision);
}

void RoundModel::StakeInsurance(int64_t amount, Node* label) {
  insurance_ = amount;
  insuranceLabel_ = label;
  Announce(Change::Insurance);
}

void RoundModel::LoseInsurance() {
  // The label is kept, because the dealer's peek still animates it after the stake is gone.
  insurance_ = 0;
  Announce(Change::Insurance);
}

void RoundModel::PayInsurance() {
  // The stake stays in place: the controller reads it after this call to credit twice its amount.
  insurancePaid_ = true;
  Announce(Change::Insurance);
}

void RoundModel::SetResult(size_t seat, ResultType result) {
  if (seat >= seats_.size()) return;
  seats_[seat].hand.SetResult(result);
  Announce(Change::Seats);
}

void RoundModel::DoubleStake(size_t seat) {
  if (seat >= seats_.size()) return;
  seats_[seat].hand.Double();
  Announce(Change::Seats);
}

// Turns a two-card seat into two one-card seats with equal stakes, the new one right after the
// old. Any other card count leaves the round unchanged.
void RoundModel::SplitSeat(size_t seat, SeatView* added) {
  if (seat >= seats_.size() || seats_[seat].cards.size() != 2) return;
  const int64_t stake = seats_[seat].hand.Bet();
  seats_.insert(seats_.begin() + static_cast<std::ptrdiff_t>(seat) + 1,
                Seat{Hand(stake), Ref<SeatView>(added), {}});
  // These references are taken after the insert, which may move every seat in memory.
  Seat& here = seats_[seat];
  Seat& next = seats_[seat + 1];
  // Both hands gain depth, so a later two-card 21 in either is no blackjack.
  here.hand.Split();
  next.hand.Split();
  next.cards.push_back(here.cards.back());
  here.cards.pop_back();
  if (Card* moved = next.cards.back().get()) next.hand.AddCard(moved->type());
  // Index 1 is the rank of the card just moved, which keeps ranks and cards in step.
  here.hand.RemoveCard(1);
  here.landed = here.cards.size();
  Announce(Change::Seats);
}

void RoundModel::SetCurrent(int32_t seat) {
  current_ = seat;
  Announce(Change::Current);
}

void RoundModel::OfferDoubleAndSplit(bool doubleDown, bool split) {
  choices_.doubleDown = doubleDown;
  choices_.split = split;
  Announce(Change::Choices);
}

void RoundModel::CloseChoices() {
  choices_ = {false, false, false, false};
  Announce(Change::Choices);
}

void RoundModel::StartDealerTurn() {
  dealerTurn_ = true;
}

void RoundModel::CountDealerCards() {
  // Cards added later stay uncounted until the next call.
  dealerCounted_ = dealerCards_.size();
  Announce(Change::Dealer);
}

// The dealer's cards and the stage remain until Begin replaces them.
void RoundModel::End() {
  insurance_ = 0;
  current_ = 0;
  seats_.clear();
  choices_ = PlayerChoices{};
  Announce(Change::Insurance);
  Announce(Change::Current);
  Announce(Change::Seats);
  Announce(Change::Choices);
}

// Brings back the saved values but leaves the table empty: the caller still has to add the cards
// and seats and set the stage. The insurance stake restarts at 0 even when it was paid.
void RoundModel::Restore(int32_t current, bool insurancePaid, bool dealerTurn,
                         const std::vector<std::string>& decisions,
                         const std::vector<int32_t>& shoe, const std::vector<int32_t>& rigged) {
  current_ = current;
  insurance_ = 0;
  insurancePaid_ = insurancePaid;
  dealerTurn_ = dealerTurn;
  decisions_ = decisions;
  shoe_.Restore(shoe, rigged);
  choices_ = PlayerChoices{};
  dealerCards_.clear();
  dealerCounted_ = 0;
  seats_.clear();
  Announce(Change::Current);
  Announce(Change::Insurance);
  Announce(Change::Choices);
  Announce(Change::Dealer);
  Announce(Change::Seats);
}

void RoundModel::Announce(Change change) const {
  // Listeners run inside the setter that made the change, so they must not add or remove listeners
  // during the loop.
  for (const Listener& listener : listeners_) listener(change);
}

}  // namespace cardorin
