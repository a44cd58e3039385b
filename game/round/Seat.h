#pragma once
// One seat at the table during a round: the hand the rules count, the view that shows its stake,
// score and result, and the card nodes dealt to it, kept together so a split moves all three;
// and what the table has told the player about the hand so far, which the view shows.
#include <cstddef>
#include <string>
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
  // How many of `cards` have landed; the score badge pops up each time more land.
  size_t landed = 0;
  // The badge's text: every total of the landed cards, and the one total once the hand is over.
  // It trails the hand while cards fly (a split hand keeps its pair's score until its next card).
  std::string score = "0";
  // The player's turn for this hand is over (stood, 21, bust, blackjack or a doubled hand's
  // card); a dealer's natural ends the round before it starts.
  bool over = false;
};

}  // namespace cardorin
