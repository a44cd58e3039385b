/*
 * Passes the round model's changes on to the views: a change of the seats or of the current hand
 * redraws every seat that has a view, since lighting one may mean dimming another, and a dealer
 * change redraws the dealer's score.
 */
#include "RoundViews.h"

#include "DealerScoreView.h"
#include "RoundModel.h"
#include "SeatView.h"
#include "cardorin/Node.h"

namespace cardorin {
namespace {

void RedrawSeats(const RoundModel& round) {
  const std::vector<Seat>& seats = round.Seats();
  for (size_t k = 0; k < seats.size(); ++k) {
    SeatView* view = seats[k].view.get();
    if (!view) continue;
    // A seat is lit while its hand is played among several.
    const bool lit =
        static_cast<int32_t>(k) == round.Current() && !seats[k].over && seats.size() > 1;
    view->Follow(seats[k], lit, round.Resuming());
  }
}

}  // namespace

void FollowRound(RoundModel& round) {
  round.Subscribe([&round](RoundModel::Change change) {
    if (change == RoundModel::Change::Seats || change == RoundModel::Change::Current) {
      RedrawSeats(round);
    } else if (change == RoundModel::Change::Dealer) {
      // There may be no dealer's hand, or no score view on it; the change is then passed over.
      if (Node* hand = round.DealerHand())
        if (DealerScoreView* view = hand->GetComponent<DealerScoreView>()) view->Follow(round);
    }
  });
}

}  // namespace cardorin
