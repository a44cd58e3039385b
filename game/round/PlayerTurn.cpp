// The player's turn: the round goes on after every card and answer (CheckStatus), and the hand of
// each seat is played in turn with hit, stand, double (one card for twice the stake) and split
// (a pair into two hands, up to four), until the last one hands over to the dealer.
#include <string>

#include "Card.h"
#include "GameController.h"
#include "SeatView.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

bool TenValued(int32_t code) {
  return code % 100 >= 10;
}
bool Ace(int32_t code) {
  return code % 100 == 1;
}

bool Near(Vec3 a, Vec3 b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

// After every dealt card and every answer the round goes on from its stage: the insurance
// offered against an ace, the dealer's natural or peek, then the hand in play ends or waits for
// the player.
void GameController::CheckStatus() {
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  if (dealerCards.size() < 2 || round.Seats().empty()) return;
  Card* up = dealerCards[0].get();
  Card* hole = dealerCards[1].get();
  if (!up || !hole) return;

  if (round.Stage() == RoundStage::INITIAL_DEAL && OfferInsurance(*up)) return;
  if (round.Stage() == RoundStage::INSURANCE && CheckForNatural(*up, *hole)) return;
  if (round.Stage() == RoundStage::PLAYER_DEAL)
    CheckNewHand();
  else if (round.Stage() == RoundStage::AFTER_DEAL)
    CheckHandAfterCard();
}

bool GameController::OfferInsurance(const Card& up) {
  round.SetStage(RoundStage::INSURANCE);
  if (!Ace(up.type())) return false;
  BuyInsurance();  // its answer calls CheckStatus again
  return true;
}

// A natural ends the player's turn at once (a blackjack pushes against it); a ten or an ace up
// is peeked at first, which calls CheckStatus again.
bool GameController::CheckForNatural(const Card& up, const Card& hole) {
  round.SetStage(RoundStage::PLAYER_DEAL);
  const bool natural =
      (TenValued(up.type()) && Ace(hole.type())) || (Ace(up.type()) && TenValued(hole.type()));
  if (natural) {
    if (const Seat* seat = round.CurrentSeat())
      round.SetResult(round.Current(),
                      seat->hand.Blackjack() ? ResultType::PUSH : ResultType::LOSE);
    round.CloseChoices();
    StartDealerTurn();
    return true;
  }
  if (!TenValued(up.type()) && !Ace(up.type())) return false;
  if (round.Resuming())
    PeekAtOnce();
  else
    StartSequence(DealerCheck());
  return true;
}

// A hand's first two cards: a blackjack or 21 stands; any other waits for the player, with
// Double offered and Split for a pair that may be split.
void GameController::CheckNewHand() {
  const Seat* current = round.CurrentSeat();
  if (!current) return;
  const Hand& hand = current->hand;
  if (hand.Blackjack()) {
    round.SetResult(round.Current(), ResultType::BLACKJACK);
    PlaySound(Effect::Blackjack, 0);
    NextHand();
  } else if (hand.Score() == 21) {
    NextHand();
  } else {
    // Split is set either way: it may still be on from the hand before.
    round.OfferDoubleAndSplit(true, CanSplit());
  }
}

// A card after the first two: a bust or 21 ends the hand, and so does a doubled hand's one card.
void GameController::CheckHandAfterCard() {
  const Seat* current = round.CurrentSeat();
  if (!current) return;
  const Hand& hand = current->hand;
  if (hand.Score() >= 22) {
    round.SetResult(round.Current(), ResultType::BUST);
    NextHand();
  } else if (hand.Score() == 21) {
    NextHand();
  } else if (hand.Doubled() && hand.ranks_.size() >= 3) {
    NextHand();
  }
}

// Hit, Stand, Double and Split act only on a hand being played. Their buttons can still take a
// tap while they slide away after a round, when no hand is left.
bool GameController::HandInPlay(const char* action) const {
  const RoundStage stage = round.Stage();
  const bool playing =
      (stage == RoundStage::PLAYER_DEAL || stage == RoundStage::AFTER_DEAL) && round.CurrentSeat();
  if (!playing)
    GetPlatform().log().Warning(std::string(action) + " ignored: no hand is being played.");
  return playing;
}

// A pair (of a hand split less than twice) in play, with room for one more hand.
bool GameController::CanSplit() const {
  const Seat* seat = round.CurrentSeat();
  return round.Stage() == RoundStage::PLAYER_DEAL && seat && seat->hand.Splitable() &&
         round.Seats().size() <= 3;
}

void GameController::Hit() {
  if (round.Dealing() || !HandInPlay("Hit")) return;
  HitCard();
  JournalRound("hit");
}

void GameController::HitCard() {
  round.OfferDoubleAndSplit(false, false);
  const Seat* current = round.CurrentSeat();
  SeatView* seat = current ? current->view.get() : nullptr;
  if (!seat) return;
  round.DealTo(round.Current(), CreateCard(seat->node(), false));
  round.SetStage(RoundStage::AFTER_DEAL);
  StartSequence(DealCards());
}

void GameController::Stand() {
  if (round.Dealing() || !HandInPlay("Stand")) return;
  NextHand();
  JournalRound("stand");
}

void GameController::Double() {
  if (round.Dealing() || !HandInPlay("Double")) return;
  const Seat& seat = *round.CurrentSeat();
  const int64_t stake = seat.hand.Bet();
  if (wallet.Cash() - stake < 0) {
    ShowConfirm("NOT ENOUGH COINS", "You need more coins to double you hand.", "GET COINS",
                "NOT NOW", [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  round.DoubleStake(round.Current());
  HitCard();  // the one card; CheckStatus ends the doubled hand after it
  wallet.Debit("double", stake, RoundKeys("double"));
}

void GameController::Split() {
  if (round.Dealing() || !HandInPlay("Split")) return;
  if (!CanSplit()) {
    GetPlatform().log().Warning("Split ignored: the hand in play is not a pair that can be split.");
    return;
  }
  const int32_t c = round.Current();
  const int64_t stake = round.Seats()[c].hand.Bet();
  if (wallet.Cash() - stake < 0) {
    ShowConfirm("NOT ENOUGH COINS", "You need more coins to split you hand.", "GET COINS",
                "NOT NOW", [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  const Seat& split = round.Seats()[c];
  SeatView* seat = split.view.get();
  Card* moved = split.cards.size() == 2 ? split.cards[1].get() : nullptr;
  if (!seat || !moved) {
    GetPlatform().log().Warning("Split ignored: the hand's cards are missing.");
    return;
  }

  // The second card goes over to a new hand after this one.
  SeatView* added = CreateSeat(stake);
  round.SplitSeat(c, added);
  PlaceSplitSeats(c, seat->node()->localPosition);
  moved->node()->SetParent(added->node(), true);
  moved->animating()->MoveTo(0.5f, {0, 0, 0}, 0);
  PlaySound(Effect::Shuffle, 0);

  for (int32_t k : {c, c + 1}) round.DealTo(k, CreateCard(round.Seats()[k].view->node(), false));
  StartSequence(DealCards());

  wallet.Debit("split", stake, RoundKeys("split"));
  round.OfferDoubleAndSplit(false, false);
}

// Where the seats go when seat c, standing at `from`, is split into c and c + 1.
void GameController::PlaceSplitSeats(int32_t c, Vec3 from) {
  const std::vector<Seat>& seats = round.Seats();
  auto place = [&seats](size_t i, Vec3 p) {
    if (i < seats.size())
      if (SeatView* view = seats[i].view.get()) view->SetPosition(p);
  };
  const size_t here = static_cast<size_t>(c), added = here + 1;
  if (Near(from, {0, 0, 0})) {
    place(here, {-150, 0, 0});
    place(added, {150, 0, 0});
  } else if (Near(from, {-150, 0, 0})) {
    place(here, {-150, 140, 0});
    place(added, {-150, -140, 0});
  } else if (Near(from, {150, 0, 0})) {
    place(here, {150, 140, 0});
    place(added, {150, -140, 0});
  } else if (Near(from, {-150, -140, 0})) {
    place(added, {150, -140, 0});
    place(seats.size() - 1, {150, 140, 0});
  } else if (Near(from, {150, -140, 0})) {
    place(added, {-150, -140, 0});
    place(0, {-150, 140, 0});
  }
}

void GameController::NextHand() {
  const Seat* current = round.CurrentSeat();
  if (!current) return;
  round.EndHand(round.Current());
  if (round.Current() < static_cast<int32_t>(round.Seats().size()) - 1) {
    round.SetCurrent(round.Current() + 1);
    round.SetStage(RoundStage::PLAYER_DEAL);
    CheckStatus();
    return;
  }
  round.CloseChoices();
  StartDealerTurn();
}

}  // namespace cardorin
