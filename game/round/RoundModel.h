#pragma once
// The round on the table: its stage, the seats (one per hand, in the order they play), the hand
// in play, the dealer's hand and cards, the insurance, what the player may do with the hand in
// play, the shoe and the decisions taken. The model is the only writer of all of them; the
// round's operations change them through it, and after every change its subscribers hear which
// part changed. The balance and the stakes on the bet spot are the wallet's (Wallet.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ResultType.h"
#include "Seat.h"
#include "Shoe.h"
#include "cardorin/Object.h"

namespace cardorin {

class Card;
class Node;
class SeatView;

// The driver prints the stage by these names.
enum class RoundStage {
  READY = 0,
  INITIAL_DEAL = 1,
  INSURANCE = 2,
  PLAYER_DEAL = 3,
  AFTER_DEAL = 4,
  DEALER_TURN = 5,
  GAME_OVER = 6
};
const char* StageName(RoundStage stage);

// What the player may do with the hand in play; the action buttons show it.
struct PlayerChoices {
  bool stand = true;
  bool hit = true;
  bool doubleDown = false;
  bool split = false;
};

class RoundModel {
 public:
  enum class Change { Stage, Seats, Current, Dealer, Insurance, Choices, Dealing };
  using Listener = std::function<void(Change)>;

  RoundStage Stage() const { return stage_; }
  const std::vector<Seat>& Seats() const { return seats_; }
  int32_t Current() const { return current_; }
  // The seat whose hand is played now; null when the index is past the seats.
  const Seat* CurrentSeat() const;
  Node* DealerHand() const { return dealerHand_.get(); }
  const std::vector<Ref<Card>>& DealerCards() const { return dealerCards_; }
  // The ranks of the dealer's cards still on the table.
  std::vector<int32_t> DealerRanks() const;
  // How many of the dealer's cards the dealer's score counts: none until the hole card is turned
  // and has shown, then each card drawn once it has landed.
  size_t DealerCounted() const { return dealerCounted_; }
  int64_t Insurance() const { return insurance_; }
  // The insurance's label with its chips beside the bet spot, while it is on the table.
  Node* InsuranceLabel() const { return insuranceLabel_.get(); }
  bool InsurancePaid() const { return insurancePaid_; }
  // Every decision is made and the dealer plays.
  bool DealerTurn() const { return dealerTurn_; }
  const std::vector<std::string>& Decisions() const { return decisions_; }
  const PlayerChoices& Choices() const { return choices_; }
  // A sequence deals or plays cards: the player's taps wait.
  bool Dealing() const { return dealing_; }
  // A round put back at start goes on without animations until it waits for the player or is
  // paid; the views show its changes at once.
  bool Resuming() const { return resuming_; }
  const Shoe& shoe() const { return shoe_; }

  // ---- The round, in the order it is played ----
  // The deal: a fresh shoe, no seats, no dealer cards, no decisions, the choices of a new hand.
  void Begin();
  void SetStage(RoundStage stage);
  void SetDealing(bool dealing);
  void SetResuming(bool resuming);
  void SetDealerHand(Node* hand);
  void AddDealerCard(Card* card);
  void AddSeat(Seat seat);
  // The card joins the seat's cards and its hand.
  void DealTo(size_t seat, Card* card);
  // The seat's cards have all landed: its score shows every total they count.
  void LandCards(size_t seat);
  int32_t DrawCard() { return shoe_.Draw(); }
  void RigShoe(const std::vector<int32_t>& codes) { shoe_.Rig(codes); }
  void Decide(const std::string& decision);

  void StakeInsurance(int64_t amount, Node* label);
  // No natural: the stake is lost, the label stays for the loss to show.
  void LoseInsurance();
  void PayInsurance();

  void SetResult(size_t seat, ResultType result);
  void DoubleStake(size_t seat);
  // Seat `seat` becomes two, the new one (shown by `added`) after it with the second card.
  void SplitSeat(size_t seat, SeatView* added);
  // The hand's turn is over: its score shows the one total it stands on.
  void EndHand(size_t seat);
  void SetCurrent(int32_t seat);
  void OfferDoubleAndSplit(bool doubleDown, bool split);
  void CloseChoices();
  void StartDealerTurn();
  // The dealer's cards on the table so far have shown: the dealer's score counts them.
  void CountDealerCards();

  // The table cleared: no seats, no insurance, the first hand next. The dealer's cards stay
  // listed until the next deal, as they leave the table.
  void End();
  // A round put back at start from its record, before its seats and dealer cards are added.
  void Restore(int32_t current, bool insurancePaid, bool dealerTurn,
               const std::vector<std::string>& decisions, const std::vector<int32_t>& shoe,
               const std::vector<int32_t>& rigged);

  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  void Announce(Change change) const;

  RoundStage stage_ = RoundStage::READY;
  std::vector<Seat> seats_;
  int32_t current_ = 0;
  Ref<Node> dealerHand_;
  std::vector<Ref<Card>> dealerCards_;
  size_t dealerCounted_ = 0;
  int64_t insurance_ = 0;
  Ref<Node> insuranceLabel_;
  bool insurancePaid_ = false;
  bool dealerTurn_ = false;
  std::vector<std::string> decisions_;
  PlayerChoices choices_;
  bool dealing_ = false;
  bool resuming_ = false;
  Shoe shoe_;
  std::vector<Listener> listeners_;
};

}  // namespace cardorin
