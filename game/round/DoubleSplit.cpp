// The player's options beyond hit and stand: double, split up to four hands, and insurance
// against a dealer ace.
#include <string>

#include "Card.h"
#include "ChipScatter.h"
#include "GameController.h"
#include "SeatView.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

constexpr Color kSeatLit{1, 1, 1, 1};

bool Near(Vec3 a, Vec3 b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

void GameController::Double() {
  if (isDealing || !HandInPlay("Double")) return;
  const int64_t stake = playerHands[currentHand].Bet();
  if (wallet.Cash() - stake < 0) {
    ShowConfirm("NOT ENOUGH COINS", "You need more coins to double you hand.", "GET COINS",
                "NOT NOW", [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  if (SeatView* seat = seatViews[currentHand].get()) seat->AddBet(stake);
  playerHands[currentHand].Double();
  HitCard();  // the one card; CheckStatus ends the doubled hand after it
  wallet.Debit("double", stake, RoundKeys("double"));
}

// Where the seats go when seat c, standing at `from`, is split into c and c + 1.
void GameController::PlaceSplitSeats(int32_t c, Vec3 from) {
  auto place = [this](size_t i, Vec3 p) {
    if (i < seatViews.size())
      if (SeatView* seat = seatViews[i].get()) seat->SetPosition(p);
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
    place(seatViews.size() - 1, {150, 140, 0});
  } else if (Near(from, {150, -140, 0})) {
    place(added, {-150, -140, 0});
    place(0, {-150, 140, 0});
  }
}

void GameController::Split() {
  if (isDealing || !HandInPlay("Split")) return;
  const int32_t c = currentHand;
  const int64_t stake = playerHands[c].Bet();
  if (wallet.Cash() - stake < 0) {
    ShowConfirm("NOT ENOUGH COINS", "You need more coins to split you hand.", "GET COINS",
                "NOT NOW", [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  SeatView* seat = seatViews[c].get();
  Card* moved = playerCards[c].size() == 2 ? playerCards[c][1].get() : nullptr;
  if (!seat || !moved) {
    GetPlatform().log().Warning("Split ignored: the hand is not a pair.");
    return;
  }

  SeatView* added = CreateSeat(stake);
  seatViews.insert(seatViews.begin() + c + 1, Ref<SeatView>(added));
  PlaceSplitSeats(c, seat->node()->localPosition);

  playerCards.insert(playerCards.begin() + c + 1, std::vector<Ref<Card>>{});
  playerHands.insert(playerHands.begin() + c + 1, Hand(stake));
  playerHands[c].Split();
  playerHands[c + 1].Split();

  // The second card goes over to the new hand.
  playerCards[c].pop_back();
  playerCards[c + 1].emplace_back(moved);
  seat->SetFrameColor(kSeatLit);
  moved->node()->SetParent(added->node(), true);
  moved->animating()->MoveTo(0.5f, {0, 0, 0}, 0);
  PlaySound(shuffleClip, 0);
  playerHands[c + 1].AddCard(moved->type());
  playerHands[c].RemoveCard(1);

  for (int32_t k : {c, c + 1}) {
    Card* card = CreateCard(seatViews[k]->node(), false);
    playerCards[k].emplace_back(card);
    playerHands[k].AddCard(card->type());
  }
  StartSequence(DealCards());

  wallet.Debit("split", stake, RoundKeys("split"));
  SetGameButtonInteractable(2, false);
  SetGameButtonInteractable(3, false);
}

void GameController::BuyInsurance() {
  ShowConfirm("INSURANCE", "You can buy insurance with " + ToCashString(wallet.Bet() / 2, 2) + ".",
              "BUY", "NO", [this](bool buy) {
                if (!buy) {
                  CheckStatus();
                  JournalRound("no insurance");
                  return;
                }
                const int64_t amount = wallet.Bet() / 2;
                if (wallet.Cash() - amount < 0) {
                  ShowConfirm("NOT ENOUGH CHIPS",
                              "You need more chips to buy the insurance. Purchase chips?",
                              "BUY NOW", "NOT NOW", [this](bool shop) {
                                if (shop)
                                  ShowShop([this] { BuyInsurance(); });
                                else
                                  CheckStatus();
                              });
                  return;
                }
                StakeInsurance(amount);
                // Taken before the dealer looks: the peek may lose the insurance at once.
                wallet.Debit("insurance stake", amount, RoundKeys("insurance"));
                CheckStatus();
              });
}

// The insurance label with its chips, beside the bet spot.
void GameController::StakeInsurance(int64_t amount) {
  insuranceStake = amount;
  Node* label = CreateLabel("Insurance", FONT_COMMON, "Insurance\n" + ToCashString(amount, 2), 30,
                            Color{1, 1, 1, 1}, {160, 80}, TextAnchor::MiddleCenter, 1);
  label->SetParent(basePanel);
  label->localPosition = {-200, -100, 0};
  insuranceSpot = label;
  for (int denomination : ChipsFor(amount)) {
    Node* chip =
        CreateImage(std::to_string(denomination), "Images/chips/" + std::to_string(denomination),
                    {0, 0}, ImageType::Sliced);
    chip->SetParent(label);
    chip->localScale = {0.7f, 0.7f, 0.7f};
    chip->localPosition = ScatterPoint(35) + Vec3{0, -80, 0};
    chip->AddComponent<Tween>();
  }
}

}  // namespace cardorin
