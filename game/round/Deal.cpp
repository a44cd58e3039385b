// The deal: a fresh shoe, the dealer's hand and the first seat with two cards each, drawn as the
// round begins and dealt one by one; card creation and the seats the later steps add.
#include <string>

#include "Card.h"
#include "DealerScoreView.h"
#include "GameController.h"
#include "SeatColors.h"
#include "SeatView.h"
#include "cardorin/Node.h"
#include "cardorin/Tween.h"

namespace cardorin {

void GameController::Deal() {
  if (round.Dealing()) return;
  const int64_t stake = wallet.Bet();
  if (stake <= 0) {
    ShowAlert("NO CHIP TO DEAL", "Please bet your chips to start game.\nTap a chip to bet.", "OK",
              nullptr, "");
    return;
  }
  round.Begin();

  BuildDealerHand();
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
  dealer->SetParent(basePanel_);
  dealer->localPosition = {0, 400, 0};
  dealer->AddComponent<DealerScoreView>()->Init();
  round.SetDealerHand(dealer);
}

Task GameController::DealCards() {
  round.SetDealing(true);
  const std::vector<Seat>& seats = round.Seats();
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
      PlaySound(Effect::Shuffle, 0);
      card->Deal(static_cast<int32_t>(i), true);
      dealtAny = true;
      co_await Seconds(0.5f);
    }
    // The seats may have changed while the cards flew.
    if (dealtAny && k < seats.size()) round.LandCards(k);
  }
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  if (round.Stage() != RoundStage::INITIAL_DEAL || dealerCards.size() < 2) {
    round.SetDealing(false);
    CheckStatus();
    co_return;
  }
  PlaySound(Effect::Shuffle, 0);
  if (Card* up = dealerCards[0].get()) up->Deal(0, true);
  co_await Seconds(0.5f);
  PlaySound(Effect::Shuffle, 0);
  if (Card* up = dealerCards[0].get()) up->animating()->MoveTo(0.3f, {-15, 0, 0}, 0.2f);
  if (Card* hole = dealerCards[1].get()) hole->Deal(1, false);  // stays face down
  co_await Seconds(0.5f);
  round.SetDealing(false);
  CheckStatus();
}

Card* GameController::CreateCard(Node* parent, bool dealer, int32_t code) {
  if (code == 0) code = round.DrawCard();
  Node* node = Node::Create("Card");
  node->SetParent(parent);
  // The dealer's hand stands 400 higher, so both kinds start at the same point of the screen.
  const Vec3 deck = table_.deck;
  node->localPosition = dealer ? deck + Vec3{0, -400, 0} : deck;
  node->rotation = 135;
  return node->AddComponent<Card>()->Init(code);
}

SeatView* GameController::CreateSeat(int64_t bet) {
  Node* node =
      CreateImage("Player", "Images/common/hand_bg", {250, 180}, kSeatDim, ImageType::Sliced);
  node->SetParent(basePanel_, true);
  SeatView* seat = node->AddComponent<SeatView>();
  seat->InitSeat("0", bet, metrics_.size().y,
                 [this](Effect effect, float delay) { PlaySound(effect, delay); });
  return seat;
}

}  // namespace cardorin
