// The round's stage machine: the shoe, card creation, the deal, hit, stand, the move from hand
// to hand, the decision after every dealt card, the reset between rounds, and the sound player.
#include <algorithm>
#include <string>

#include "Card.h"
#include "GameController.h"
#include "Preferences.h"
#include "SeatView.h"
#include "cardorin/Button.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Outline.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

// CreateSeat and BuildDealerHand start their frames dim. NextHand dims the hand it leaves and
// lights the one it moves to.
constexpr Color kSeatDim{0, 0, 0, 0.25f};
constexpr Color kSeatLit{1, 1, 1, 1};
constexpr Color kBadgeBlackjack{0, 0, 1, 0.6f};
constexpr Color kBadgeTwentyOne{0, 1, 0, 0.6f};
constexpr Color kBadgeBust{1, 0, 0, 0.6f};

// The rank is the code modulo 100, so 110 to 113 all count as ten, and 101 is an ace.
bool TenValued(int32_t code) {
  return code % 100 >= 10;
}
bool Ace(int32_t code) {
  return code % 100 == 1;
}

void LogIgnored(const std::string& what) {
  GetPlatform().log().Warning(what);
}

Tween* TweenOf(Node* node) {
  return node ? node->GetComponent<Tween>() : nullptr;
}

}  // namespace

// ---- Shoe and card creation ----

Card* GameController::CreateCard(Node* parent, bool dealer, int32_t code) {
  // A code of 0 means the next card of the shoe, so the order of the CreateCard calls is the order
  // in which cards are drawn. A caller that names a code leaves the shoe alone.
  if (code == 0) code = round.DrawCard();
  Node* node = Node::Create("Card");
  node->SetParent(parent);
  // The dealer's hand stands 400 higher, so both kinds start at the same point of the screen.
  node->localPosition = dealer ? deckPosition + Vec3{0, -400, 0} : deckPosition;
  node->rotation = 135;
  return node->AddComponent<Card>()->Init(code);
}

// Makes the seat's node and view only. The caller still has to put the view into the round, as
// Deal does with AddSeat. The sound callback holds this controller, so the controller must outlive
// its use by the seat.
SeatView* GameController::CreateSeat(int64_t bet) {
  Node* node =
      CreateImage("Player", "Images/common/hand_bg", {250, 180}, kSeatDim, ImageType::Sliced);
  node->SetParent(basePanel, true);
  SeatView* seat = node->AddComponent<SeatView>();
  seat->InitSeat("0", bet, [this](const std::shared_ptr<Sound>& clip, float delay) {
    PlaySound(clip, delay);
  });
  return seat;
}

// ---- Table furniture ----

void GameController::ShowCash() {
  if (cashLabel) cashLabel->text = ToCashString(wallet.Cash(), 2);
}

void GameController::PlayChipSound(float delay) {
  // The clamp keeps the index between 0 and 2 even if the random range includes its upper bound.
  PlaySound(chipsClip[std::clamp(GetPlatform().random().Range(0, 3), 0, 2)], delay);
}

// ---- The round ----

void GameController::ClearGame() {
  // Sends the last round's nodes off the table and then empties the model. The order matters: the
  // loops below find the nodes through the round's seats, which round.End clears, so End has to
  // come after them.
  wallet.EndRound();
  ClearBet();

  if (Node* dealer = round.DealerHand()) {
    // The score badge is the dealer's first child because BuildDealerHand attaches it before Deal
    // creates any card under the same node.
    if (Tween* badge = TweenOf(dealer->Child(0))) badge->ScaleTo(0.3f, 0, 0);
    Destroy(dealer, 0.5f);
  }
  // The dealer's cards leave to the left by the screen height, the player's by its width.
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  for (size_t i = 0; i < dealerCards.size(); ++i) {
    Card* card = dealerCards[i].get();
    if (!card) continue;
    // Each card starts 0.05 seconds after the one before it, so the third leaves after 0.1
    // seconds.
    card->animating()->MoveBy(0.3f, {-winSize.y, 0, 0}, static_cast<float>(i) * 0.05f);
    Destroy(card->node(), 1.5f);
  }
  for (const Seat& s : round.Seats()) {
    SeatView* seat = s.view.get();
    if (!seat) continue;
    if (Tween* badge = seat->ScoreAnimating()) badge->ScaleTo(0.3f, 0, 0);
    Destroy(seat->node(), 0.5f);
  }
  for (const Seat& s : round.Seats()) {
    for (size_t j = 0; j < s.cards.size(); ++j) {
      Card* card = s.cards[j].get();
      if (!card) continue;
      card->animating()->MoveBy(0.3f, {-winSize.x, 0, 0}, static_cast<float>(j) * 0.05f);
      Destroy(card->node(), 1.5f);
    }
  }
  round.End();

  // A new player finds five coins already staked.
  if (prefs::GetInt("PlayCount", 0) <= 0 && prefs::GetInt("Bet", 0) <= 0 && wallet.Cash() >= 5000)
    AddBet(500);
}

// Starts a round from the staked bet. The model receives all four cards at once and the player's
// hand is scored immediately; DealCards only shows them afterwards and then calls CheckStatus,
// which takes the first decision.
void GameController::Deal() {
  if (round.Dealing()) return;
  const int64_t stake = wallet.Bet();
  if (stake <= 0) {
    ShowAlert("NO CHIP TO DEAL", "Please bet your chips to start game.\nTap a chip to bet.", "OK",
              nullptr, "");
    return;
  }
  // Begin empties the dealer's cards and the seats, so it must run before any card or seat is
  // added.
  round.Begin();

  BuildDealerHand();
  // The dealer's two cards are drawn before the player's. With a known shoe the first code is
  // therefore the dealer's up card, the second the hole card, and the next two go to the player.
  for (int i = 0; i < 2; ++i) round.AddDealerCard(CreateCard(round.DealerHand(), true));

  SeatView* seat = CreateSeat(stake);
  seat->node()->localPosition = {0, 0, 0};
  round.AddSeat({Hand(stake), Ref<SeatView>(seat), {}});
  for (int i = 0; i < 2; ++i) round.DealTo(0, CreateCard(seat->node(), false));

  StartSequence(DealCards());
  // The stake leaves the stored balance in the step that remembers it and the round.
  Wallet::Keys keys = RoundKeys("deal");
  keys.emplace_back("Bet", std::to_string(stake));
  wallet.DealStake(keys);
}

void GameController::BuildDealerHand() {
  Node* dealer =
      CreateImage("Dealer", "Images/common/hand_bg", {250, 180}, kSeatDim, ImageType::Sliced);
  dealer->SetParent(basePanel);
  dealer->localPosition = {0, 400, 0};
  Node* badge = CreateImage("Score", "Images/common/score_bg_up", {0, 0},
                            Color{0.75f, 0.75f, 0.75f, 0.75f}, ImageType::Sliced);
  badge->SetParent(dealer);
  badge->localPosition = {0, -110, 0};
  // Zero scale keeps the badge out of sight until a tween enlarges it; ClearGame shrinks it back
  // to zero.
  badge->localScale = {0, 0, 0};
  badge->AddComponent<Tween>();
  Node* label = CreateLabel("Score Label", kFontBold, "0", 30, Color{1, 1, 1, 1}, {100, 50},
                            TextAnchor::MiddleCenter, 1);
  AddOutline(label, Color{0, 0, 0, 0.5f});
  label->SetParent(badge);
  label->localPosition = {-3, -2, 0};
  round.SetDealerHand(dealer);
}

// Shows every card that the model already holds but that has not been dealt on screen. The same
// sequence thus serves the first deal, a hit and a split. The dealing flag is up throughout, which
// makes Deal, Hit and Stand ignore taps.
Task GameController::DealCards() {
  round.SetDealing(true);
  const std::vector<Seat>& seats = round.Seats();
  for (size_t k = 0; k < seats.size(); ++k) {
    bool dealtAny = false;
    for (size_t i = 0; i < seats[k].cards.size(); ++i) {
      Card* card = seats[k].cards[i].get();
      // Cards from earlier runs are passed over, so a hit animates just the new card.
      if (!card || card->dealt()) continue;
      if (i > 0) {
        // Shifts the earlier cards left to keep the row centred with 30 between neighbours. For a
        // third card, i is 2: the first moves to -30 and the second to 0. For a second card the
        // first moves to -15.
        for (size_t j = 0; j < i; ++j)
          if (Card* earlier = seats[k].cards[j].get())
            earlier->animating()->MoveTo(
                0.3f, {(static_cast<float>(j) - static_cast<float>(i) / 2) * 30, 0, 0}, 0.2f);
      }
      PlaySound(shuffleClip, 0);
      card->Deal(static_cast<int32_t>(i), true);
      dealtAny = true;
      co_await Seconds(0.5f);
    }
    // The seats may have changed while the cards flew.
    if (dealtAny && k < seats.size()) {
      // The badge changes only after the seat's new cards have been shown, although the hand's
      // total has included them since DealTo.
      if (SeatView* seat = seats[k].view.get()) {
        seat->ScoreAnimating()->Popup(0, 1, 1.2f);
        seat->SetScore(seats[k].hand.ScoreString());
      }
    }
  }
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  // After a hit or a split the stage is past INITIAL_DEAL, so the dealer's cards stay as they are
  // and the sequence goes straight to the decision.
  if (round.Stage() != RoundStage::INITIAL_DEAL || dealerCards.size() < 2) {
    round.SetDealing(false);
    CheckStatus();
    co_return;
  }
  PlaySound(shuffleClip, 0);
  if (Card* up = dealerCards[0].get()) up->Deal(0, true);
  co_await Seconds(0.5f);
  PlaySound(shuffleClip, 0);
  if (Card* up = dealerCards[0].get()) up->animating()->MoveTo(0.3f, {-15, 0, 0}, 0.2f);
  if (Card* hole = dealerCards[1].get()) hole->Deal(1, false);  // stays face down
  co_await Seconds(0.5f);
  // The flag is lowered before CheckStatus, because that call may start the dealer's peek, which
  // raises it again. Lowering it afterwards could reopen the buttons during the peek.
  round.SetDealing(false);
  CheckStatus();
}

// Hit, Stand, Double and Split act only on a hand being played. Their buttons can still take a
// tap while they slide away after a round, when no hand is left.
bool GameController::HandInPlay(const char* action) const {
  const RoundStage stage = round.Stage();
  const bool playing =
      (stage == RoundStage::PLAYER_DEAL || stage == RoundStage::AFTER_DEAL) && round.CurrentSeat();
  if (!playing) LogIgnored(std::string(action) + " ignored: no hand is being played.");
  return playing;
}

// A pair (of a hand split less than twice) in play, with room for one more hand.
bool GameController::CanSplit() const {
  const Seat* seat = round.CurrentSeat();
  // PLAYER_DEAL lasts until the hand is hit, so a hand with a third card cannot split. Three seats
  // may still become four; four may not become five.
  return round.Stage() == RoundStage::PLAYER_DEAL && seat && seat->hand.Splitable() &&
         round.Seats().size() <= 3;
}

void GameController::Hit() {
  if (round.Dealing() || !HandInPlay("Hit")) return;
  HitCard();
  // Journalled after HitCard, when the new card is already in the model.
  JournalRound("hit");
}

void GameController::HitCard() {
  // Double and Split belong to the first two cards, so both are withdrawn before the third is
  // added.
  round.OfferDoubleAndSplit(false, false);
  const Seat* current = round.CurrentSeat();
  SeatView* seat = current ? current->view.get() : nullptr;
  if (!seat) return;
  round.DealTo(round.Current(), CreateCard(seat->node(), false));
  // Must be set before the sequence ends in CheckStatus. Under PLAYER_DEAL that method would treat
  // three cards as a new hand and never test for a bust.
  round.SetStage(RoundStage::AFTER_DEAL);
  StartSequence(DealCards());
}

void GameController::Stand() {
  if (round.Dealing() || !HandInPlay("Stand")) return;
  // CurrentSeat needs no null check here, since HandInPlay has just required a seat.
  if (SeatView* seat = round.CurrentSeat()->view.get()) seat->SetScoreFrameColor({1, 1, 1, 0.6f});
  NextHand();
  JournalRound("stand");
}

// Closes the current hand and opens the next, or hands over to the dealer after the last. It and
// CheckStatus call each other when the next hand stands at once on 21; each pass raises the
// current index, so the chain ends at the last seat.
void GameController::NextHand() {
  const Seat* current = round.CurrentSeat();
  if (!current) return;
  if (SeatView* seat = current->view.get()) {
    // The final total replaces the list of alternatives: "7 | 17" becomes "17".
    seat->SetScore(std::to_string(current->hand.Score()));
    seat->SetFrameColor(kSeatDim);
  }
  if (round.Current() < static_cast<int32_t>(round.Seats().size()) - 1) {
    round.SetCurrent(round.Current() + 1);
    // CheckStatus judges the next hand by this stage; left at AFTER_DEAL, it would not offer
    // Double or Split.
    round.SetStage(RoundStage::PLAYER_DEAL);
    if (SeatView* seat = round.CurrentSeat()->view.get()) seat->SetFrameColor(kSeatLit);
    CheckStatus();
    return;
  }
  round.CloseChoices();
  StartDealerTurn();
}

// Moves the round on from its stage, and returns whenever an answer or a sequence will call it
// again. One call can pass several stages: with a 7 up it goes from INITIAL_DEAL through INSURANCE
// to PLAYER_DEAL and judges the player's hand.
void GameController::CheckStatus() {
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  if (dealerCards.size() < 2 || round.Seats().empty()) return;
  Card* up = dealerCards[0].get();
  Card* hole = dealerCards[1].get();
  if (!up || !hole) return;

  if (round.Stage() == RoundStage::INITIAL_DEAL) {
    // Advanced before the question is asked, so the call made by the answer resumes at INSURANCE
    // instead of offering it again.
    round.SetStage(RoundStage::INSURANCE);
    if (Ace(up->type())) {
      BuyInsurance();  // its answer calls CheckStatus again
      return;
    }
  }
  if (round.Stage() == RoundStage::INSURANCE) {
    // Advanced before the peek for the same reason: the call after it goes on to the player's hand
    // and does not peek twice.
    round.SetStage(RoundStage::PLAYER_DEAL);
    const bool natural = (TenValued(up->type()) && Ace(hole->type())) ||
                         (Ace(up->type()) && TenValued(hole->type()));
    if (natural) {
      // No split is possible before this point, so the current seat is the only one that needs a
      // result.
      if (const Seat* seat = round.CurrentSeat())
        round.SetResult(round.Current(),
                        seat->hand.Blackjack() ? ResultType::PUSH : ResultType::LOSE);
      round.CloseChoices();
      StartDealerTurn();
      return;
    }
    if (TenValued(up->type()) || Ace(up->type())) {
      // Calls CheckStatus again after the peek.
      if (resuming_)
        PeekAtOnce();
      else
        StartSequence(DealerCheck());
      return;
    }
  }
  const Seat* current = round.CurrentSeat();
  if (!current) return;
  const size_t index = static_cast<size_t>(round.Current());
  const Hand& hand = current->hand;
  SeatView* seat = current->view.get();
  if (round.Stage() == RoundStage::PLAYER_DEAL) {
    if (hand.Blackjack()) {
      round.SetResult(index, ResultType::BLACKJACK);
      if (seat) {
        seat->SetScoreFrameColor(kBadgeBlackjack);
        seat->ShowResultFirst(ResultType::BLACKJACK);
      }
      PlaySound(blackjackClip, 0);
      NextHand();
    } else if (hand.Score() == 21) {
      if (seat) seat->SetScoreFrameColor(kBadgeTwentyOne);
      NextHand();
    } else {
      // Split is set either way: it may still be on from the hand before.
      round.OfferDoubleAndSplit(true, CanSplit());
    }
    return;
  }
  if (round.Stage() == RoundStage::AFTER_DEAL) {
    // Score is the highest total up to 21 if there is one, so 22 or more means that even aces
    // counted as 1 do not help. An ace, a 6 and a 9 score 16, while a king, a 6 and a 9 score 25.
    if (hand.Score() >= 22) {
      round.SetResult(index, ResultType::BUST);
      if (seat) {
        seat->SetScoreFrameColor(kBadgeBust);
        seat->ShowResultFirst(ResultType::BUST);
      }
      NextHand();
    } else if (hand.Score() == 21) {
      if (seat) seat->SetScoreFrameColor(kBadgeTwentyOne);
      NextHand();
    } else if (hand.Doubled() && hand.ranks_.size() >= 3) {
      NextHand();
    }
  }
}

void GameController::PlaySound(const std::shared_ptr<Sound>& clip, float delay) {
  // Without sound, a clip or a player the call does nothing, so callers pass clips unchecked.
  if (!isSound || !clip || !effectSource) return;
  if (delay > 0) {
    // The effects player's own voice holds one sound: a later delayed clip replaces this one.
    effectSource->clip = clip;
    effectSource->PlayDelayed(delay);
  } else {
    effectSource->PlayOneShot(clip);
  }
}

void GameController::RigShoe(const std::vector<int32_t>& codes) {
  round.RigShoe(codes);
}
}  // namespace cardorin
