// The end of every round: the dealer's peek, the dealer's turn with the insurance payout and the
// draws to 17, the settlement and payout, and the results with the records and the breaks.
#include <algorithm>
#include <string>
#include <vector>

#include "Card.h"
#include "ChipScatter.h"
#include "Coins.h"
#include "GameController.h"
#include "Preferences.h"
#include "SeatView.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"
#include "cardorin/Scene.h"
#include "cardorin/Tween.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {
namespace {

// The children of `node` that carry a tween: the chips of the insurance label.
std::vector<Node*> TweenedChildren(Node* node) {
  // The children are copied into a list of their own because SendChipsOff moves them to another
  // parent while it walks through them.
  std::vector<Node*> out;
  for (Node* child : node->Children())
    if (child->GetComponent<Tween>()) out.push_back(child);
  return out;
}

// Sends every tweened child of `label` off by `change`, each under the label's parent so it keeps
// its place on the screen, and destroys it after `life` seconds.
void SendChipsOff(Node* label, float duration, Vec3 change, float delay, float life) {
  for (Node* chip : TweenedChildren(label)) {
    chip->SetParent(label->parent(), true);
    chip->GetComponent<Tween>()->MoveBy(duration, change, delay);
    Destroy(chip, life);
  }
}

// The picture already carries the tween that pops it up, so callers fetch that same tween to add a
// fade.
Node* ResultPicture(const std::string& picture, Node* parent, Vec3 position) {
  Node* result = GameController::CreateImage("Result", picture, {0, 0}, ImageType::Sliced);
  result->SetParent(parent);
  result->localPosition = position;
  result->AddComponent<Tween>()->Popup(0, 0.7f, 1);
  return result;
}

// Follows first children only, from the hand to its badge to the label, and gives null where a
// step is missing. The badge has to stay the dealer node's first child, ahead of the cards that
// are parented to the same node.
Text* DealerScoreLabel(Node* dealer) {
  Node* badge = dealer ? dealer->Child(0) : nullptr;
  Node* label = badge ? badge->Child(0) : nullptr;
  return label ? label->text() : nullptr;
}

}  // namespace

// The dealer's peek when there is no natural. Without insurance it only animates the hole card;
// with insurance it also takes the stake away. Both paths end the dealing state and then call
// CheckStatus, which carries the round on.
Task GameController::DealerCheck() {
  round.SetDealing(true);
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  Card* hole = dealerCards.size() > 1 ? dealerCards[1].get() : nullptr;
  if (round.Insurance() <= 0) {
    PlaySound(checkClip, 0);
    if (hole) hole->Check();
    co_await Seconds(0.5f);
    round.SetDealing(false);
    CheckStatus();
    co_return;
  }
  // The loss is set and journaled before the first wait, so the animation after it only shows what
  // is already decided.
  round.LoseInsurance();  // no natural
  JournalRound("");
  co_await Seconds(0.5f);
  PlaySound(checkClip, 0);
  if (hole) hole->Check();
  co_await Seconds(0.5f);
  if (Node* label = insuranceSpot.get()) {
    SendChipsOff(label, 0.7f, {0, winSize.y, 0}, 0.5f, 0.7f);
    label->AddComponent<Tween>()->FadeOut(0.3f, TweenTarget::Text, 1);
    ResultPicture("Images/common/t_lose", label, {0, 80, 0})
        ->GetComponent<Tween>()
        ->FadeOut(0.3f, TweenTarget::Image, 1);
    // Covers the one second delay and the 0.3 second fade of the text and the picture.
    co_await Seconds(1.3f);
    // The spot is looked up again after the wait, since it may have been destroyed meanwhile.
    if (Node* still = insuranceSpot.get()) Destroy(still);
  }
  round.SetDealing(false);
  CheckStatus();
}

// The dealer holds a natural and insurance was bought: it pays twice its stake.
Task GameController::PayInsurance() {
  Node* label = insuranceSpot.get();
  if (!label) co_return;
  PlaySound(winClip, 0);
  Node* result =
      ResultPicture("Images/common/t_win", basePanel, label->localPosition + Vec3{0, 80, 0});
  co_await Seconds(0.35f);
  if ((label = insuranceSpot.get())) {
    // One picture for each chip that makes up the insurance, dropped from above to a random point
    // less than 35 from the spot's lower part.
    for (int denomination : ChipsFor(round.Insurance())) {
      Node* chip =
          CreateImage(std::to_string(denomination), "Images/chips/" + std::to_string(denomination),
                      {0, 0}, ImageType::Sliced);
      chip->SetParent(label);
      chip->localScale = {0.7f, 0.7f, 0.7f};
      chip->localPosition = {0, winSize.y, 0};
      chip->AddComponent<Tween>()->MoveTo(0.7f, ScatterPoint(35) + Vec3{0, -60, 0}, 0);
      PlayChipSound(0.7f);  // delayed sounds replace each other: one chip sound in the end
    }
  }
  co_await Seconds(0.8f);
  if ((label = insuranceSpot.get())) SendChipsOff(label, 0.5f, {0, -winSize.y / 2, 0}, 0, 1);
  co_await Seconds(0.5f);
  // The label counts the insurance once and the balance gets it twice: 500 insured shows a win of
  // 500 and credits 1000.
  ShowWinLabel(round.Insurance());
  // Marked as paid before RoundKeys is called, so the round's keys and the coins go into the same
  // journal record. Insurance() has to keep its amount after this, because the credit, GameOver
  // and ShowResults read it again.
  round.PayInsurance();
  wallet.Credit("insurance", MultiplyCoins(round.Insurance(), 2), RoundKeys(""));
  co_await Seconds(0.5f);
  if (result && result->Alive()) {
    result->GetComponent<Tween>()->FadeOut(0.3f, TweenTarget::Image, 0);
    Destroy(result, 0.3f);
  }
  if ((label = insuranceSpot.get())) {
    label->AddComponent<Tween>()->FadeOut(0.3f, TweenTarget::Text, 0);
    Destroy(label, 0.3f);
  }
  co_await Seconds(0.5f);
}

// A round being resumed is finished at once; otherwise the turn runs as a sequence with its
// pauses.
void GameController::StartDealerTurn() {
  if (resuming_)
    FinishDealerTurn();
  else
    StartSequence(DealerTurn());
}

Task GameController::DealerTurn() {
  round.SetDealing(true);
  // A reference to the round's own list, so it grows with each AddDealerCard below, and the newest
  // card is found at size() - 1.
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  // Without two live cards there is nothing to turn over or score, and the round goes straight to
  // its payout.
  if (dealerCards.size() < 2 || !dealerCards[0] || !dealerCards[1]) {
    round.SetDealing(false);
    GameOver();
    co_return;
  }
  // The new stage is journaled before the card starts to flip.
  round.StartDealerTurn();
  JournalRound("");
  PlaySound(flipClip, 0);
  dealerCards[1]->Flip();
  co_await Seconds(0.5f);

  std::vector<int32_t> ranks = round.DealerRanks();
  int32_t total = ScoreDealer(ranks);
  if (Node* dealer = round.DealerHand()) {
    if (Tween* badge = dealer->Child(0)->GetComponent<Tween>()) badge->Popup(0, 1, 1.2f);
    if (Text* label = DealerScoreLabel(dealer)) label->text = std::to_string(total);
  }
  co_await Seconds(0.5f);

  // No card has been drawn yet, so 21 here means a natural. The payment is awaited, which keeps
  // the draws and the settlement behind it.
  if (total == 21 && round.Insurance() >= 1) co_await StartSequence(PayInsurance());

  const std::vector<Seat>& seats = round.Seats();
  // Busts and blackjacks are decided already. If no other hand is left, the dealer draws nothing
  // and the round is paid.
  const bool anyOpen = std::any_of(seats.begin(), seats.end(), [](const Seat& s) {
    return s.hand.Result() != ResultType::BUST && s.hand.Result() != ResultType::BLACKJACK;
  });
  if (!anyOpen) {
    round.SetDealing(false);
    GameOver();
    co_return;
  }
  co_await Seconds(0.5f);

  // A total of 16 draws once more and 17 stops. The hand is checked again on each pass because it
  // can disappear during the waits.
  while (total < 17 && round.DealerHand()) {
    Card* card = CreateCard(round.DealerHand(), true);
    round.AddDealerCard(card);
    ranks.push_back(card->type() % 100);
    total = ScoreDealer(ranks);
    // The drawn card is journaled before it is animated, so what is saved runs ahead of the
    // screen.
    JournalRound("");
    // The index of the new card. With three cards n is 2, and the two earlier ones slide to -30
    // and 0, which keeps the row centred as it grows.
    const size_t n = dealerCards.size() - 1;
    for (size_t j = 0; j < n; ++j)
      if (Card* earlier = dealerCards[j].get())
        earlier->animating()->MoveTo(
            0.3f, {(static_cast<float>(j) - static_cast<float>(n) / 2) * 30, 0, 0}, 0.2f);
    PlaySound(shuffleClip, 0);
    card->Deal(static_cast<int32_t>(n), true);
    co_await Seconds(0.5f);
    if (Text* label = DealerScoreLabel(round.DealerHand())) label->text = std::to_string(total);
    co_await Seconds(0.5f);
  }
  SettleOpenHands(total);
  round.SetDealing(false);
  GameOver();
}

// An open hand is never over 21.
void GameController::SettleOpenHands(int32_t dealerTotal) {
  for (size_t k = 0; k < round.Seats().size(); ++k) {
    const Hand& hand = round.Seats()[k].hand;
    // Hands decided during play, such as a bust, keep their result.
    if (hand.Result() != ResultType::NONE) continue;
    // Against a dealer's 20, a 20 is a push and a 19 loses; against 24 the 19 wins, because the
    // losing branch asks for a dealer total of at most 21.
    const int32_t p = hand.Score();
    if (p == dealerTotal)
      round.SetResult(k, ResultType::PUSH);
    else if (dealerTotal <= 21 && p < dealerTotal)
      round.SetResult(k, ResultType::LOSE);
    else
      round.SetResult(k, ResultType::WIN);
  }
}

// Starts the animated turn without looking at resuming_, unlike StartDealerTurn.
void GameController::OpenDealerCard() {
  StartSequence(DealerTurn());
}

// The payout and every record of the round are one step, so a kill never pays a round without
// counting it, or counts it unpaid.
void GameController::GameOver() {
  // `paid` includes the stakes, since the first one left the stored balance at the deal. A stake
  // of 1000 brings back 2500 for a blackjack, 2000 for a win, 1000 for a push and nothing
  // otherwise.
  int64_t paid = 0;
  int32_t blackjacks = 0;
  for (const Seat& seat : round.Seats()) {
    const Hand& hand = seat.hand;
    const int64_t stake = hand.Bet();  // already doubled by a double
    switch (hand.Result()) {
      case ResultType::BLACKJACK:
        // Multiplied before it is halved, so an odd stake loses less to rounding: 101 gives 303 /
        // 2 = 151, not 150.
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
  // The best win looks at the hands alone, while the total adds a paid insurance: hands winning
  // 1000 with 500 insured compare 1000 and add 1500.
  const int64_t won = HandWinnings();
  if (won > 0)
    records.emplace_back("BestWin", std::to_string(std::max(prefs::GetLong("BestWin", 0), won)));
  if (AddCoins(won, round.Insurance()) > 0)
    records.emplace_back("WinTotal", std::to_string(AddCoins(prefs::GetLong("WinTotal", 0),
                                                             AddCoins(won, round.Insurance()))));
  for (const auto& key : RoundEndKeys()) records.push_back(key);
  // Called even when `paid` is 0, because a lost round still has to write its records and end
  // keys.
  wallet.Credit("settle", paid, records);
  StartSequence(ShowResults());
}

// The round's winnings on its hands: 3 to 2 for a blackjack and the stake for a win, the stakes
// returned not counted.
int64_t GameController::HandWinnings() const {
  // Lost stakes are not subtracted: one hand winning 1000 beside another losing 1000 still makes
  // 1000.
  int64_t won = 0;
  for (const Seat& seat : round.Seats()) {
    const Hand& hand = seat.hand;
    if (hand.Result() == ResultType::BLACKJACK)
      won = AddCoins(won, MultiplyCoins(hand.Bet(), 3) / 2);
    if (hand.Result() == ResultType::WIN) won = AddCoins(won, hand.Bet());
  }
  return won;
}

// Display only, the coins themselves move through wallet.Credit. Nothing is shown without a cash
// label, whose parent holds the text.
void GameController::ShowWinLabel(int64_t amount) {
  Node* bar = cashLabel ? cashLabel->node()->parent() : nullptr;
  if (!bar) return;
  Node* label = CreateLabel("Earn", kFontBold, "+" + ToCashString(amount, 2), 35, Color{1, 1, 1, 1},
                            {380, 50}, TextAnchor::MiddleRight, 1);
  label->SetParent(bar);
  label->localPosition = {0, 25, 0};
  label->AddComponent<Tween>()->MoveBy(1, {0, 20, 0}, 0)->FadeOut(0.75f, TweenTarget::Text, 0);
}

// Plays the results one seat after another, then offers a break or the rating question, and clears
// the table. The payout is already booked when this starts, so nothing here changes the balance.
Task GameController::ShowResults() {
  const std::vector<Seat>& seats = round.Seats();
  for (size_t i = 0; i < seats.size(); ++i) {
    SeatView* view = seats[i].view.get();
    if (!view) continue;
    co_await scene()->Start(view->node(), view->ShowResult(seats[i].hand.Result()));
  }
  // "BestWin" and "WinTotal" were recorded with the payout (GameOver).
  int64_t won = HandWinnings();
  // Shows the hands' winnings alone, as PayInsurance has put up its own label for the insurance.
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
  // GameOver has already counted this round, so the break comes at counts 6, 13, 20 and so on. The
  // rating question is considered only in rounds without a break.
  if (played % 7 == 6) {
    ShowBreak();
  } else if (!isReview && won > 0 && GetPlatform().random().Range(0, 100) <= 4 && played > 50) {
    AskForRating();
  }
  // Comes after everything that reads the seats and the insurance, as those belong to the round
  // being cleared.
  ClearGame();
  co_await Seconds(0.5f);
  round.SetStage(RoundStage::READY);
}

// The table dims behind "LOADING.." while an interstitial may show.
void GameController::ShowBreak() {
  Node* black = CreateImage("Black Screen", std::shared_ptr<Sprite>(), winSize,
                            Color{0, 0, 0, 0.25f}, ImageType::Sliced);
  black->SetParent(basePanel);
  Node* loading = CreateLabel("Loading", kFontBold, "LOADING..", 45, Color{1, 1, 1, 1},
                              {winSize.x, 100}, TextAnchor::MiddleCenter, 1);
  loading->SetParent(black);
  // The callback holds a reference rather than a plain pointer, so it does nothing if the screen
  // is gone by then. Removing the screen takes the label with it as its child.
  Ref<Node> screen(black);
  ShowInterstitial([screen] {
    if (Node* n = screen.get()) Destroy(n);
  });
}

void GameController::AskForRating() {
  ShowConfirm("PLEASE RATE STARS!", "Are you enjoying Cardorin?\n Please rate starts on the store!",
              "RATE", "LATER", [this](bool rate) {
                // Declining changes nothing, so the question can come up again; accepting sets the
                // flag that ShowResults checks.
                if (!rate) return;
                isReview = true;
                GetPlatform().urls().Open(kReviewUrl);
                prefs::SetString("isReview1.2.1", "True");
              });
}

}  // namespace cardorin
