// Settlement: every open hand compared with the dealer's total, the payout and the round's
// records in one step, the results shown seat by seat with the win label, the breaks and the
// rating prompt, and the table cleared for the next bets.
#include <algorithm>
#include <string>

#include "Card.h"
#include "Coins.h"
#include "DealerScoreView.h"
#include "GameController.h"
#include "Preferences.h"
#include "ScreenFitted.h"
#include "SeatView.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"
#include "cardorin/Scene.h"
#include "cardorin/Tween.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {

// An open hand is never over 21.
void GameController::SettleOpenHands(int32_t dealerTotal) {
  for (size_t k = 0; k < round.Seats().size(); ++k) {
    const Hand& hand = round.Seats()[k].hand;
    if (hand.Result() != ResultType::NONE) continue;
    const int32_t p = hand.Score();
    if (p == dealerTotal)
      round.SetResult(k, ResultType::PUSH);
    else if (dealerTotal <= 21 && p < dealerTotal)
      round.SetResult(k, ResultType::LOSE);
    else
      round.SetResult(k, ResultType::WIN);
  }
}

// The payout and every record of the round are one step, so a kill never pays a round without
// counting it, or counts it unpaid.
void GameController::GameOver() {
  int64_t paid = 0;
  int32_t blackjacks = 0;
  for (const Seat& seat : round.Seats()) {
    const Hand& hand = seat.hand;
    const int64_t stake = hand.Bet();  // already doubled by a double
    switch (hand.Result()) {
      case ResultType::BLACKJACK:
        paid = AddCoins(paid, AddCoins(stake, MultiplyCoins(stake, 3) / 2));
        ++blackjacks;
        break;
      case ResultType::WIN:
        paid = AddCoins(paid, MultiplyCoins(stake, 2));
        break;
      case ResultType::PUSH:
        paid = AddCoins(paid, stake);
        break;
      default:
        break;
    }
  }
  Wallet::Keys records{{"PlayCount", std::to_string(prefs::GetInt("PlayCount", 0) + 1)}};
  if (blackjacks > 0)
    records.emplace_back("BlackjackCount",
                         std::to_string(prefs::GetInt("BlackjackCount", 0) + blackjacks));
  const int64_t won = HandWinnings();
  if (won > 0)
    records.emplace_back("BestWin", std::to_string(std::max(prefs::GetLong("BestWin", 0), won)));
  if (AddCoins(won, round.Insurance()) > 0)
    records.emplace_back("WinTotal", std::to_string(AddCoins(prefs::GetLong("WinTotal", 0),
                                                             AddCoins(won, round.Insurance()))));
  for (const auto& key : RoundEndKeys()) records.push_back(key);
  wallet.Credit("settle", paid, records);
  StartSequence(ShowResults());
}

// The round's winnings on its hands: 3 to 2 for a blackjack and the stake for a win, the stakes
// returned not counted.
int64_t GameController::HandWinnings() const {
  int64_t won = 0;
  for (const Seat& seat : round.Seats()) {
    const Hand& hand = seat.hand;
    if (hand.Result() == ResultType::BLACKJACK)
      won = AddCoins(won, MultiplyCoins(hand.Bet(), 3) / 2);
    if (hand.Result() == ResultType::WIN) won = AddCoins(won, hand.Bet());
  }
  return won;
}

Task GameController::ShowResults() {
  const std::vector<Seat>& seats = round.Seats();
  for (size_t i = 0; i < seats.size(); ++i) {
    SeatView* view = seats[i].view.get();
    if (!view) continue;
    co_await scene()->Start(view->node(), view->ShowResult(seats[i].hand.Result()));
  }
  // "BestWin" and "WinTotal" were recorded with the payout (GameOver).
  int64_t won = HandWinnings();
  if (won > 0) {
    co_await Seconds(0.5f);
    ShowWinLabel(won);
  }
  won = AddCoins(won, round.Insurance());  // non-zero only when the insurance was paid
  if (won > 0) {
    ReportScore();
    co_await Seconds(0.5f);
  }
  for (const Seat& seat : seats)
    if (seat.view) seat.view->ClearResult();

  const int32_t played = prefs::GetInt("PlayCount", 0);
  if (played % 7 == 6) {
    ShowBreak();
  } else if (!settings_.rated() && won > 0 && GetPlatform().random().Range(0, 100) <= 4 &&
             played > 50) {
    AskForRating();
  }
  ClearGame();
  co_await Seconds(0.5f);
  round.SetStage(RoundStage::READY);
}

void GameController::ShowWinLabel(int64_t amount) {
  Node* bar = cashLabel ? cashLabel->node()->parent() : nullptr;
  if (!bar) return;
  Node* label = CreateLabel("Earn", kFontBold, "+" + ToCashString(amount, 2), 35, Color{1, 1, 1, 1},
                            {380, 50}, TextAnchor::MiddleRight, 1);
  label->SetParent(bar);
  label->localPosition = {0, 25, 0};
  label->AddComponent<Tween>()->MoveBy(1, {0, 20, 0}, 0)->FadeOut(0.75f, TweenTarget::Text, 0);
}

// The table dims behind "LOADING.." while an interstitial may show.
void GameController::ShowBreak() {
  Node* black = CreateImage("Black Screen", std::shared_ptr<Sprite>(), metrics_.size(),
                            Color{0, 0, 0, 0.25f}, ImageType::Sliced);
  black->SetParent(basePanel_);
  black->AddComponent<ScreenBackdrop>()->Init(nullptr);
  Node* loading = CreateLabel("Loading", kFontBold, "LOADING..", 45, Color{1, 1, 1, 1},
                              {metrics_.size().x, 100}, TextAnchor::MiddleCenter, 1);
  loading->SetParent(black);
  Ref<Node> screen(black);
  ShowInterstitial([screen] {
    if (Node* n = screen.get()) Destroy(n);
  });
}

void GameController::AskForRating() {
  ShowConfirm("PLEASE RATE STARS!", "Are you enjoying Cardorin?\n Please rate starts on the store!",
              "RATE", "LATER", [this](bool rate) {
                if (!rate) return;
                GetPlatform().urls().Open(kReviewUrl);
                settings_.MarkRated();
              });
}

void GameController::ClearGame() {
  wallet.EndRound();
  ClearBet();

  if (Node* dealer = round.DealerHand()) {
    if (DealerScoreView* score = dealer->GetComponent<DealerScoreView>()) score->Hide();
    Destroy(dealer, 0.5f);
  }
  // The dealer's cards leave to the left by the screen height, the player's by its width.
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  for (size_t i = 0; i < dealerCards.size(); ++i) {
    Card* card = dealerCards[i].get();
    if (!card) continue;
    card->animating()->MoveBy(0.3f, {-metrics_.size().y, 0, 0}, static_cast<float>(i) * 0.05f);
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
      card->animating()->MoveBy(0.3f, {-metrics_.size().x, 0, 0}, static_cast<float>(j) * 0.05f);
      Destroy(card->node(), 1.5f);
    }
  }
  round.End();

  // A new player finds five coins already staked.
  if (prefs::GetInt("PlayCount", 0) <= 0 && prefs::GetInt("Bet", 0) <= 0 && wallet.Cash() >= 5000)
    AddBet(500);
}

}  // namespace cardorin
