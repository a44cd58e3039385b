#pragma once
// One seat at the table during a round: the hand the rules count, the view that shows its stake,
// score and result, and the card nodes dealt to it, kept together so a split moves all three.
#include <vector>

#include "Card.h"
#include "Hand.h"
#include "SeatView.h"
#include "cardorin/Object.h"

namespace cardorin {

struct Seat {
  Hand hand;
  Ref<SeatView> view;
  std::vector<Ref<Card>> cards;
};

}  // namespace cardorin
