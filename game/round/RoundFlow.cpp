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

constexpr Color kSeatDim{0, 0, 0, 0.25f};
constexpr Color kSeatLit{1, 1, 1, 1};
constexpr Color kBadgeBlackjack{0, 0, 1, 0.6f};
constexpr Color kBadgeTwentyOne{0, 1, 0, 0.6f};
constexpr Color kBadgeBust{1, 0, 0, 0.6f};

// Where each action button stands during a round and where it is parked between rounds.
struct GameButtonPlace {
  float shownX;
  float parkedOffset;  // beyond the half screen width, signed
  bool interactable;   // the same shown and parked
};
constexpr GameButtonPlace kGameButtons[4] = {
    {245, 245, true},     // Stand
    {115, 115, true},     // Hit
    {-100, -100, false},  // Double
    {-250, -250, false},  // Split
};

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

void GameController::BuildShoe() {
  shoeCards.clear();
  for (int deck = 0; deck < 2; ++deck)
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) shoeCards.push_back(suit * 100 + rank);
}

int32_t GameController::DrawCard() {
  if (!riggedCards.empty()) {
    const int32_t code = riggedCards.front();
    riggedCards.pop_front();
    auto it = std::find(shoeCards.begin(), shoeCards.end(), code);
    if (it != shoeCards.end()) {
      shoeCards.erase(it);
      return code;
    }
    // The rigged cards that follow keep their places.
    LogIgnored("Rigged card " + std::to_string(code) +
               " is no longer in the shoe; the next card is drawn at random.");
  }
  if (shoeCards.empty()) BuildShoe();  // a round never gets here; a fresh shoe beats a crash
  const int size = static_cast<int>(shoeCards.size());
  const int index = std::clamp(GetPlatform().random().Range(0, size), 0, size - 1);
  const int32_t code = shoeCards[index];
  shoeCards.erase(shoeCards.begin() + index);
  return code;
}

Card* GameController::CreateCard(Node* parent, bool dealer, int32_t code) {
  if (code == 0) code = DrawCard();
  Node* node = Node::Create("Card");
  node->SetParent(parent);
  // The dealer's hand stands 400 higher, so both kinds start at the same point of the screen.
  node->localPosition = dealer ? deckPosition + Vec3{0, -400, 0} : deckPosition;
  node->rotation = 135;
  return node->AddComponent<Card>()->Init(code);
}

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

void GameController::ShowGameButtons(bool shown, bool animated) {
  for (size_t i = 0; i < gameButtons.size() && i < 4; ++i) {
    Button* button = gameButtons[i];
    if (!button) continue;
    const GameButtonPlace& place = kGameButtons[i];
    const float parked = place.parkedOffset + (place.parkedOffset > 0 ? 1 : -1) * winSize.x / 2;
    const float x = shown ? place.shownX : parked;
    Node* node = button->node();
    if (!animated && node) node->localPosition.x = x;
    // Along x only: the button board's arc owns the heights.
    if (Tween* a = TweenOf(node)) a->SlideXTo(0.5f, x, 0);
    button->interactable = place.interactable;
  }
}

void GameController::PlaceRoundFurniture(bool inRound, bool animated) {
  if (betSpot) betSpot->SetActive(!inRound);
  ShowGameButtons(inRound, animated);
}

void GameController::SetGameButtonInteractable(int index, bool interactable) {
  if (index < 0 || index >= static_cast<int>(gameButtons.size())) return;
  if (Button* button = gameButtons[index]) button->interactable = interactable;
}

void GameController::ShowCash() {
  if (cashLabel) cashLabel->text = ToCashString(wallet.Cash(), 2);
}

void GameController::PlayChipSound(float delay) {
  PlaySound(chipsClip[std::clamp(GetPlatform().random().Range(0, 3), 0, 2)], delay);
}

// ---- The round ----

void GameController::ClearGame() {
  insuranceStake = 0;
  wallet.EndRound();
  currentHand = 0;
  ClearBet();

  if (Node* dealer = dealerHand.get()) {
    if (Tween* badge = TweenOf(dealer->Child(0))) badge->ScaleTo(0.3f, 0, 0);
    Destroy(dealer, 0.5f);
  }
  // The dealer's cards leave to the left by the screen height, the player's by its width.
  for (size_t i = 0; i < dealerCards.size(); ++i) {
    Card* card = dealerCards[i].get();
    if (!card) continue;
    card->animating()->MoveBy(0.3f, {-winSize.y, 0, 0}, static_cast<float>(i) * 0.05f);
    Destroy(card->node(), 1.5f);
  }
  for (const Seat& s : seats) {
    SeatView* seat = s.view.get();
    if (!seat) continue;
    if (Tween* badge = seat->ScoreAnimating()) badge->ScaleTo(0.3f, 0, 0);
    Destroy(seat->node(), 0.5f);
  }
  for (const Seat& s : seats) {
    for (size_t j = 0; j < s.cards.size(); ++j) {
      Card* card = s.cards[j].get();
      if (!card) continue;
      card->animating()->MoveBy(0.3f, {-winSize.x, 0, 0}, static_cast<float>(j) * 0.05f);
      Destroy(card->node(), 1.5f);
    }
  }
  seats.clear();
  PlaceRoundFurniture(false, true);

  // A new player finds five coins already staked.
  if (prefs::GetInt("PlayCount", 0) <= 0 && prefs::GetInt("Bet", 0) <= 0 && wallet.Cash() >= 5000)
    AddBet(500);
}

void GameController::Deal() {
  if (isDealing) return;
  const int64_t stake = wallet.Bet();
  if (stake <= 0) {
    ShowAlert("NO CHIP TO DEAL", "Please bet your chips to start game.\nTap a chip to bet.", "OK",
              nullptr, "");
    return;
  }
  roundStage = GameStage::INITIAL_DEAL;
  decisions_.clear();
  dealerTurn_ = false;
  insurancePaid_ = false;
  BuildShoe();
  PlaceRoundFurniture(true, true);

  dealerCards.clear();
  BuildDealerHand();
  for (int i = 0; i < 2; ++i) dealerCards.emplace_back(CreateCard(dealerHand.get(), true));

  seats.clear();
  SeatView* seat = CreateSeat(stake);
  seat->node()->localPosition = {0, 0, 0};
  Hand hand(stake);
  std::vector<Ref<Card>> cards;
  for (int i = 0; i < 2; ++i) {
    Card* card = CreateCard(seat->node(), false);
    hand.AddCard(card->type());
    cards.emplace_back(card);
  }
  seats.push_back({std::move(hand), Ref<SeatView>(seat), std::move(cards)});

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
  badge->localScale = {0, 0, 0};
  badge->AddComponent<Tween>();
  Node* label = CreateLabel("Score Label", kFontBold, "0", 30, Color{1, 1, 1, 1}, {100, 50},
                            TextAnchor::MiddleCenter, 1);
  AddOutline(label, Color{0, 0, 0, 0.5f});
  label->SetParent(badge);
  label->localPosition = {-3, -2, 0};
  dealerHand = dealer;
}

Task GameController::DealCards() {
  isDealing = true;
  for (size_t k = 0; k < seats.size(); ++k) {
    bool dealtAny = false;
    for (size_t i = 0; i < seats[k].cards.size(); ++i) {
      Card* card = seats[k].cards[i].get();
      if (!card || card->dealt()) continue;
      if (i > 0) {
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
      if (SeatView* seat = seats[k].view.get()) {
        seat->ScoreAnimating()->Popup(0, 1, 1.2f);
        seat->SetScore(seats[k].hand.ScoreString());
      }
    }
  }
  if (roundStage != GameStage::INITIAL_DEAL || dealerCards.size() < 2) {
    isDealing = false;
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
  isDealing = false;
  CheckStatus();
}

// Hit, Stand, Double and Split act only on a hand being played. Their buttons can still take a
// tap while they slide away after a round, when no hand is left.
bool GameController::HandInPlay(const char* action) const {
  const bool playing =
      (roundStage == GameStage::PLAYER_DEAL || roundStage == GameStage::AFTER_DEAL) &&
      currentHand >= 0 && currentHand < static_cast<int32_t>(seats.size());
  if (!playing) LogIgnored(std::string(action) + " ignored: no hand is being played.");
  return playing;
}

// A pair (of a hand split less than twice) in play, with room for one more hand.
bool GameController::CanSplit() const {
  return roundStage == GameStage::PLAYER_DEAL && currentHand >= 0 &&
         currentHand < static_cast<int32_t>(seats.size()) && seats[currentHand].hand.Splitable() &&
         seats.size() <= 3;
}

void GameController::Hit() {
  if (isDealing || !HandInPlay("Hit")) return;
  HitCard();
  JournalRound("hit");
}

void GameController::HitCard() {
  SetGameButtonInteractable(2, false);
  SetGameButtonInteractable(3, false);
  SeatView* seat = seats[currentHand].view.get();
  if (!seat) return;
  Card* card = CreateCard(seat->node(), false);
  seats[currentHand].cards.emplace_back(card);
  seats[currentHand].hand.AddCard(card->type());
  roundStage = GameStage::AFTER_DEAL;
  StartSequence(DealCards());
}

void GameController::Stand() {
  if (isDealing || !HandInPlay("Stand")) return;
  if (SeatView* seat = seats[currentHand].view.get()) seat->SetScoreFrameColor({1, 1, 1, 0.6f});
  NextHand();
  JournalRound("stand");
}

void GameController::NextHand() {
  if (currentHand < 0 || currentHand >= static_cast<int32_t>(seats.size())) return;
  if (SeatView* seat = seats[currentHand].view.get()) {
    seat->SetScore(std::to_string(seats[currentHand].hand.Score()));
    seat->SetFrameColor(kSeatDim);
  }
  if (currentHand < static_cast<int32_t>(seats.size()) - 1) {
    ++currentHand;
    roundStage = GameStage::PLAYER_DEAL;
    if (SeatView* seat = seats[currentHand].view.get()) seat->SetFrameColor(kSeatLit);
    CheckStatus();
    return;
  }
  for (int i = 0; i < 4; ++i) SetGameButtonInteractable(i, false);
  StartDealerTurn();
}

void GameController::CheckStatus() {
  if (dealerCards.size() < 2 || seats.empty()) return;
  Card* up = dealerCards[0].get();
  Card* hole = dealerCards[1].get();
  if (!up || !hole) return;

  if (roundStage == GameStage::INITIAL_DEAL) {
    roundStage = GameStage::INSURANCE;
    if (Ace(up->type())) {
      BuyInsurance();  // its answer calls CheckStatus again
      return;
    }
  }
  if (roundStage == GameStage::INSURANCE) {
    roundStage = GameStage::PLAYER_DEAL;
    const bool natural = (TenValued(up->type()) && Ace(hole->type())) ||
                         (Ace(up->type()) && TenValued(hole->type()));
    if (natural) {
      Hand& hand = seats[currentHand].hand;
      hand.SetResult(hand.Blackjack() ? ResultType::PUSH : ResultType::LOSE);
      for (int i = 0; i < 4; ++i) SetGameButtonInteractable(i, false);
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
  if (currentHand < 0 || currentHand >= static_cast<int32_t>(seats.size())) return;
  Hand& hand = seats[currentHand].hand;
  SeatView* seat =
      currentHand < static_cast<int32_t>(seats.size()) ? seats[currentHand].view.get() : nullptr;
  if (roundStage == GameStage::PLAYER_DEAL) {
    if (hand.Blackjack()) {
      hand.SetResult(ResultType::BLACKJACK);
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
      // Set either way: the button may still be on from the hand before.
      SetGameButtonInteractable(3, CanSplit());
      SetGameButtonInteractable(2, true);
    }
    return;
  }
  if (roundStage == GameStage::AFTER_DEAL) {
    if (hand.Score() >= 22) {
      hand.SetResult(ResultType::BUST);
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
  riggedCards.assign(codes.begin(), codes.end());
}
}  // namespace cardorin
