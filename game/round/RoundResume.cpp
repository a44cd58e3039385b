// The round in flight on disk. From the deal to the payout the round is written after every
// decision (and the dealer's every card) as a record of the table; a start that finds one puts
// the table back as it stood, without animations, and lets the round go on: the player decides
// again where the round waited for a decision, and a round whose decisions were all made is
// finished and paid at once. A record that cannot be read gives its stakes back.
#include <algorithm>
#include <optional>
#include <string>

#include "Card.h"
#include "Coins.h"
#include "GameController.h"
#include "Preferences.h"
#include "SeatView.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

void Report(bool warning, const std::string& message) {
  Log& log = GetPlatform().log();
  if (warning)
    log.Warning(message);
  else
    log.Info(message);
}

// Where card j of n lies once dealt: centred, 30 apart.
Vec3 CardPlace(size_t j, size_t n) {
  return {(static_cast<float>(j) - static_cast<float>(n - 1) / 2) * 30, 0, 0};
}

// A record is kept from the deal until the dealer's turn; it names one of these stages.
std::optional<RoundStage> StageNamed(const std::string& name) {
  using S = RoundStage;
  for (S s : {S::READY, S::INITIAL_DEAL, S::INSURANCE, S::PLAYER_DEAL, S::AFTER_DEAL})
    if (name == StageName(s)) return s;
  return std::nullopt;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out.empty() ? "none" : out;
}

}  // namespace

RoundRecord GameController::SnapshotRound() const {
  RoundRecord r;
  r.stage = StageName(round.Stage());
  r.current = round.Current();
  r.insurance = round.Insurance();
  r.insurancePaid = round.InsurancePaid();
  r.dealerTurn = round.DealerTurn();
  const std::vector<Seat>& seats = round.Seats();
  for (size_t k = 0; k < seats.size(); ++k) {
    const Hand& hand = seats[k].hand;
    RoundRecord::Seat seat;
    seat.stake = hand.Doubled() ? hand.Bet() / 2 : hand.Bet();
    for (const Ref<Card>& card : seats[k].cards)
      if (card) seat.cards.push_back(card->type());
    seat.depth = hand.Depth();
    seat.doubled = hand.Doubled();
    seat.result = hand.Result();
    seat.score = seats[k].score;
    if (const SeatView* view = seats[k].view.get()) {
      seat.position = view->node()->localPosition;
      seat.badge = view->ScoreFrameColor();
      seat.frame = view->FrameColor();
    }
    r.seats.push_back(std::move(seat));
  }
  for (const Ref<Card>& card : round.DealerCards())
    if (card) r.dealer.push_back(card->type());
  r.shoe = round.shoe().Cards();
  r.rigged = round.shoe().Rigged();
  r.decisions = round.Decisions();
  return r;
}

Wallet::Keys GameController::RoundKeys(const std::string& decision) {
  if (!decision.empty()) round.Decide(decision);
  const RoundRecord record = SnapshotRound();
  return {{RoundRecord::kKey, record.Encode()},
          {RoundRecord::kStakeKey, std::to_string(record.Stakes())}};
}

Wallet::Keys GameController::RoundEndKeys() {
  return {{RoundRecord::kKey, ""}, {RoundRecord::kStakeKey, "0"}};
}

void GameController::JournalRound(const std::string& decision) {
  wallet.Write(RoundKeys(decision));
}

void GameController::ResumeRound() {
  const std::string text = prefs::GetString(RoundRecord::kKey, "");
  const int64_t staked = std::max<int64_t>(prefs::GetLong(RoundRecord::kStakeKey, 0), 0);
  if (text.empty() && staked == 0) return;
  const std::optional<RoundRecord> record = RoundRecord::Decode(text);
  const std::optional<RoundStage> stage = record ? StageNamed(record->stage) : std::nullopt;
  if (!record || !stage || !basePanel_) {
    Report(true, "Round: the round in flight cannot be read; its stakes of " +
                     ToCashString(staked, 2) + " go back to the balance");
    wallet.Credit("round refund", staked, RoundEndKeys());
    return;
  }
  // Put back and going on without animations until the round waits for the player or is paid.
  round.SetResuming(true);
  RebuildRound(*record);
  round.SetStage(*stage);
  Report(false, "Round: resumed the round in flight at its last decision (decisions: " +
                    Joined(record->decisions) + ")");
  if (round.DealerTurn())
    FinishDealerTurn();
  else
    CheckStatus();
  round.SetResuming(false);
}

void GameController::RebuildRound(const RoundRecord& r) {
  round.Restore(r.current, r.insurancePaid, r.dealerTurn, r.decisions, r.shoe, r.rigged);
  wallet.ResumeRound(r.seats.front().stake);

  BuildDealerHand();
  for (size_t i = 0; i < r.dealer.size(); ++i) {
    Card* card = CreateCard(round.DealerHand(), true, r.dealer[i]);
    card->Lay(CardPlace(i, r.dealer.size()), i != 1 || r.dealerTurn);
    round.AddDealerCard(card);
  }

  for (size_t k = 0; k < r.seats.size(); ++k) {
    const RoundRecord::Seat& s = r.seats[k];
    SeatView* seat = CreateSeat(s.stake);
    seat->SetPosition(s.position);
    Seat restored{Hand(s.stake), Ref<SeatView>(seat), {}};
    Hand& hand = restored.hand;
    for (int32_t d = 0; d < s.depth; ++d) hand.Split();
    if (s.doubled) hand.Double();
    for (size_t j = 0; j < s.cards.size(); ++j) {
      Card* card = CreateCard(seat->node(), false, s.cards[j]);
      card->Lay(CardPlace(j, s.cards.size()), true);
      hand.AddCard(s.cards[j]);
      restored.cards.emplace_back(card);
    }
    hand.SetResult(s.result);
    restored.landed = restored.cards.size();
    // A hand still to be played shows every total, as its cards' deal leaves it; one that is
    // over shows what it showed.
    const bool played = r.dealerTurn || static_cast<int32_t>(k) < r.current;
    restored.score = played ? s.score : hand.ScoreString();
    // A dealer's natural, the only loss or push before the dealer's turn, comes before the hand
    // is played.
    restored.over = static_cast<int32_t>(k) < r.current ||
                    (r.dealerTurn && s.result != ResultType::LOSE && s.result != ResultType::PUSH);
    round.AddSeat(std::move(restored));
  }
  if (r.insurance > 0) StakeInsurance(r.insurance);
}

void GameController::PeekAtOnce() {
  if (round.Insurance() > 0) {
    round.LoseInsurance();  // no natural
    if (Node* label = round.InsuranceLabel()) Destroy(label);
    JournalRound("");
  }
  CheckStatus();
}

void GameController::FinishDealerTurn() {
  round.SetDealing(false);
  const std::vector<Ref<Card>>& dealerCards = round.DealerCards();
  Node* dealer = round.DealerHand();
  if (dealerCards.size() < 2 || !dealer) {
    GameOver();
    return;
  }
  round.StartDealerTurn();
  std::vector<int32_t> ranks = round.DealerRanks();
  int32_t total = ScoreDealer(ranks);
  if (total == 21 && round.Insurance() >= 1 && !round.InsurancePaid()) {
    round.PayInsurance();
    wallet.Credit("insurance", MultiplyCoins(round.Insurance(), 2), RoundKeys(""));
    if (Node* label = round.InsuranceLabel()) Destroy(label);
  }
  const std::vector<Seat>& seats = round.Seats();
  const bool anyOpen = std::any_of(seats.begin(), seats.end(), [](const Seat& seat) {
    const Hand& h = seat.hand;
    return h.Result() != ResultType::BUST && h.Result() != ResultType::BLACKJACK;
  });
  while (anyOpen && total < 17) {
    Card* card = CreateCard(dealer, true);
    round.AddDealerCard(card);
    ranks.push_back(card->type() % 100);
    total = ScoreDealer(ranks);
  }
  for (size_t j = 0; j < dealerCards.size(); ++j)
    if (Card* card = dealerCards[j].get()) card->Lay(CardPlace(j, dealerCards.size()), true);
  round.CountDealerCards();
  if (anyOpen) SettleOpenHands(total);
  GameOver();
}

}  // namespace cardorin
