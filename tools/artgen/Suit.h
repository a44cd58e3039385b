#pragma once
// The four suits, numbered as in a card code's hundreds: 1 spades, 2 hearts, 3 diamonds,
// 4 clubs. The pictures "Images/cards/RR_S" use the same numbers for S.
#include <cairo.h>

namespace artgen {

enum class Suit { Spades = 1, Hearts = 2, Diamonds = 3, Clubs = 4 };

bool IsRed(Suit suit);

// Adds the suit's outline, `size` tall, centred on (cx, cy); upside down when `flipped`.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped = false);

}  // namespace artgen
