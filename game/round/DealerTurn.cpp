// The dealer's turn: the hole card turned, the insurance paid against a natural, and cards drawn
// to 17 while a hand is still open; animated, or at once (FinishDealerTurn, RoundResume.cpp)
// while a round is being resumed.
#include <algorithm>
#include <string>
#include <vector>

#include "Card.h"
#include "GameController.h"
#include "cardorin/Node.h"
#include "cardorin/Tween.h"

namespace cardorin {

void GameController::StartDealerTurn() {
  if (round.Resuming())
    FinishDealerTurn();
  else
    StartSequence(DealerTurn());
}

// Runs the turn over time: flip, insurance, draws, settlement, payout. Each way out clears the
// dealing state and ends in GameOver, so the round is paid however the turn goes.
Task GameController::DealerTurn() {
  round.SetDealing(true);
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  if (dealerCards.size() < 2 || !dealerCards[0] || !dealerCards[1]) {
    round.SetDealing(false);
    GameOver();
    co_return;
  }
  round.StartDealerTurn();
  JournalRound("");
  PlaySound(Effect::Flip, 0);
  dealerCards[1]->Flip();
  co_await Seconds(0.5f);

  // A list of its own that the loop extends with each drawn card's rank, so `total` is known
  // before the card has landed.
  std::vector<int32_t> ranks = round.DealerRanks();
  int32_t total = ScoreDealer(ranks);
  // Runs only after the flip's half second, as it does after each draw below, while the journal is
  // already ahead.
  round.CountDealerCards();
  co_await Seconds(0.5f);

  if (total == 21 && round.Insurance() >= 1) co_await StartSequence(PayInsurance());

  const std::vector<Seat>& seats = round.Seats();
  const bool anyOpen = std::any_of(seats.begin(), seats.end(), [](const Seat& s) {
    return s.hand.Result() != ResultType::BUST && s.hand.Result() != ResultType::BLACKJACK;
  });
  // With every hand bust or holding a blackjack, further cards could not change a result.
  if (!anyOpen) {
    round.SetDealing(false);
    GameOver();
    co_return;
  }
  co_await Seconds(0.5f);

  while (total < 17 && round.DealerHand()) {
    Card* card = CreateCard(round.DealerHand(), true);
    round.AddDealerCard(card);
    ranks.push_back(card->type() % 100);
    total = ScoreDealer(ranks);
    JournalRound("");
    // Counts the earlier cards: with one draw it is 2, and they move to -30 and 0.
    const size_t n = dealerCards.size() - 1;
    for (size_t j = 0; j < n; ++j)
      if (Card* earlier = dealerCards[j].get())
        earlier->animating()->MoveTo(
            0.3f, {(static_cast<float>(j) - static_cast<float>(n) / 2) * 30, 0, 0}, 0.2f);
    PlaySound(Effect::Shuffle, 0);
    card->Deal(static_cast<int32_t>(n), true);
    co_await Seconds(0.5f);
    round.CountDealerCards();
    co_await Seconds(0.5f);
  }
  // Results must be set before GameOver, which pays nothing for a hand that is still open.
  SettleOpenHands(total);
  round.SetDealing(false);
  GameOver();
}

}  // namespace cardorin
