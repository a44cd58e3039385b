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

// Full white, which Split gives to the frame of the hand that stays in play.
constexpr Color kSeatLit{1, 1, 1, 1};

// Compares squared lengths, so points less than about 0.00001 apart count as the same slot and
// float rounding in a position does not matter.
bool Near(Vec3 a, Vec3 b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

void GameController::Double() {
  if (round.Dealing() || !HandInPlay("Double")) return;
  const Seat& seat = *round.CurrentSeat();
  // The stake is copied before DoubleStake changes the hand, because the view, the check and the
  // debit all need the single stake. With 500 on the hand, 500 more is taken.
  const int64_t stake = seat.hand.Bet();
  // A balance exactly equal to the stake is enough: 500 - 500 is 0, which passes.
  if (wallet.Cash() - stake < 0) {
    ShowConfirm("NOT ENOUGH COINS", "You need more coins to double you hand.", "GET COINS",
                "NOT NOW", [this](bool getCoins) {
                  if (getCoins) ShowShop(nullptr);
                });
    return;
  }
  if (SeatView* view = seat.view.get()) view->AddBet(stake);
  round.DoubleStake(round.Current());
  HitCard();  // the one card; CheckStatus ends the doubled hand after it
  // The debit comes after the stake is doubled, so the round keys saved with it describe the
  // doubled hand.
  wallet.Debit("double", stake, RoundKeys("double"));
}

// Where the seats go when seat c, standing at `from`, is split into c and c + 1.
void GameController::PlaceSplitSeats(int32_t c, Vec3 from) {
  const std::vector<Seat>& seats = round.Seats();
  // An index past the end or a seat whose view is gone is skipped.
  auto place = [&seats](size_t i, Vec3 p) {
    if (i < seats.size())
      if (SeatView* view = seats[i].view.get()) view->SetPosition(p);
  };
  const size_t here = static_cast<size_t>(c), added = here + 1;
  // A single centred hand becomes a left and a right one; splitting either of those stacks its two
  // halves at y 140 and -140 on the same side.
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
    // Three hands become four. With seats 0 and 1 stacked on the left and 2 on the right,
    // splitting 1 puts the new seat 2 at the lower right, and the old right hand, now the last
    // seat, moves up to the upper right.
    place(added, {150, -140, 0});
    place(seats.size() - 1, {150, 140, 0});
  } else if (Near(from, {150, -140, 0})) {
    // The mirror case: seats 1 and 2 are stacked on the right, and splitting 2 puts the new seat 3
    // at the lower left while seat 0 moves to the upper left.
    place(added, {-150, -140, 0});
    place(0, {-150, 140, 0});
  }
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
  // This reference is for use before SplitSeat changes the seat list. The steps after that work
  // with the view and card pointers taken from it here.
  const Seat& split = round.Seats()[c];
  SeatView* seat = split.view.get();
  Card* moved = split.cards.size() == 2 ? split.cards[1].get() : nullptr;
  // Checked before anything is created or paid, so returning here leaves the round and the balance
  // as they were.
  if (!seat || !moved) {
    GetPlatform().log().Warning("Split ignored: the hand's cards are missing.");
    return;
  }

  // The second card goes over to a new hand after this one.
  SeatView* added = CreateSeat(stake);
  // Placement and dealing both look up seat c + 1, so the model must be split before either.
  round.SplitSeat(c, added);
  // The position is passed by value, so moving the seat inside the call does not change the slot
  // being compared.
  PlaceSplitSeats(c, seat->node()->localPosition);
  seat->SetFrameColor(kSeatLit);
  moved->node()->SetParent(added->node(), true);
  moved->animating()->MoveTo(0.5f, {0, 0, 0}, 0);
  PlaySound(shuffleClip, 0);

  // Each half now holds one card and gets a second from the shoe, hand c first, so the shoe's
  // order decides which half receives which card.
  for (int32_t k : {c, c + 1}) round.DealTo(k, CreateCard(round.Seats()[k].view->node(), false));
  StartSequence(DealCards());

  // Only the new hand's stake is taken, as the first was paid earlier. The keys are built after
  // the split, so they include both hands.
  wallet.Debit("split", stake, RoundKeys("split"));
  round.OfferDoubleAndSplit(false, false);
}

void GameController::BuyInsurance() {
  ShowConfirm("INSURANCE", "You can buy insurance with " + ToCashString(wallet.Bet() / 2, 2) + ".",
              "BUY", "NO", [this](bool buy) {
                if (!buy) {
                  CheckStatus();
                  JournalRound("no insurance");
                  return;
                }
                // Integer division drops the odd half: a bet of 25 gives insurance of 12. The
                // amount is worked out again at each answer.
                const int64_t amount = wallet.Bet() / 2;
                if (wallet.Cash() - amount < 0) {
                  ShowConfirm("NOT ENOUGH CHIPS",
                              "You need more chips to buy the insurance. Purchase chips?",
                              "BUY NOW", "NOT NOW", [this](bool shop) {
                                // Closing the shop asks the whole question again, so the balance
                                // is checked afresh after a purchase. Refusing the shop continues
                                // the round uninsured.
                                if (shop)
                                  ShowShop([this] { BuyInsurance(); });
                                else
                                  CheckStatus();
                              });
                  return;
                }
                // The stake enters the round before the debit, so the saved keys hold the
                // insurance together with the payment.
                StakeInsurance(amount);
                // Taken before the dealer looks: the peek may lose the insurance at once.
                wallet.Debit("insurance stake", amount, RoundKeys("insurance"));
                CheckStatus();
              });
}

// The insurance label with its chips, beside the bet spot.
void GameController::StakeInsurance(int64_t amount) {
  round.StakeInsurance(amount);
  Node* label = CreateLabel("Insurance", kFontRegular, "Insurance\n" + ToCashString(amount, 2), 30,
                            Color{1, 1, 1, 1}, {160, 80}, TextAnchor::MiddleCenter, 1);
  label->SetParent(basePanel);
  label->localPosition = {-200, -100, 0};
  insuranceSpot = label;
  // Each denomination names its own picture, so 500 loads Images/chips/500. The chips hang under
  // the label and are placed relative to it.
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
