#pragma once
// The seats' views and the dealer's score follow the round: after every change of the seats, the
// hand in play or the dealer's cards, each redraws itself from the model.
namespace cardorin {

class RoundModel;

// Subscribes to `round` once for the run; the model owns the listener.
void FollowRound(RoundModel& round);

}  // namespace cardorin
