/*
 * Traces a suit at any place and size from one set of unit coordinates. SuitPath sets up the
 * transform, picks the shape and puts the caller's transform back. It only adds to the path, so
 * the caller clears the old path first and then sets the colour and fills.
 */
#include "Suit.h"

#include <numbers>

namespace artgen {
namespace {

// All shapes are drawn in a unit box from -0.5 to 0.5, y down, then scaled.

void Heart(cairo_t* cr) {
  // Starts at the bottom tip and runs up the left side to the notch at y -0.29; the right half
  // mirrors it.
  cairo_move_to(cr, 0, 0.46);
  cairo_curve_to(cr, -0.06, 0.34, -0.5, 0.1, -0.5, -0.17);
  cairo_curve_to(cr, -0.5, -0.37, -0.36, -0.48, -0.24, -0.48);
  cairo_curve_to(cr, -0.11, -0.48, -0.03, -0.4, 0, -0.29);
  cairo_curve_to(cr, 0.03, -0.4, 0.11, -0.48, 0.24, -0.48);
  cairo_curve_to(cr, 0.36, -0.48, 0.5, -0.37, 0.5, -0.17);
  cairo_curve_to(cr, 0.5, 0.1, 0.06, 0.34, 0, 0.46);
  cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.06, -0.37, 0.5, -0.14, 0.5, 0.1);
  cairo_curve_to(cr, 0.5, 0.28, 0.37, 0.37, 0.25, 0.37);
  cairo_curve_to(cr, 0.15, 0.37, 0.08, 0.32, 0.04, 0.25);
  cairo_curve_to(cr, 0.06, 0.36, 0.11, 0.45, 0.2, 0.5);
  cairo_line_to(cr, -0.2, 0.5);
  cairo_curve_to(cr, -0.11, 0.45, -0.06, 0.36, -0.04, 0.25);
  cairo_curve_to(cr, -0.08, 0.32, -0.15, 0.37, -0.25, 0.37);
  cairo_curve_to(cr, -0.37, 0.37, -0.5, 0.28, -0.5, 0.1);
  cairo_curve_to(cr, -0.5, -0.14, -0.06, -0.37, 0, -0.5);
  cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
  // The control points lie inside the straight edges, so the sides bow inwards.
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.11, -0.31, 0.24, -0.15, 0.39, 0);
  cairo_curve_to(cr, 0.24, 0.15, 0.11, 0.31, 0, 0.5);
  cairo_curve_to(cr, -0.11, 0.31, -0.24, 0.15, -0.39, 0);
  cairo_curve_to(cr, -0.24, -0.15, -0.11, -0.31, 0, -0.5);
  cairo_close_path(cr);
}

// Three leaves and a flared stem, all wound the same way so the non-zero rule unites them.
void Club(cairo_t* cr) {
  const double r = 0.22;
  // The lower leaves end 0.04 short of the middle on either side; the stem, at least 0.06 wide
  // each way, closes the gap.
  const double leaves[3][2] = {{0, -0.27}, {-0.26, 0.05}, {0.26, 0.05}};
  for (const auto& c : leaves) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c[0], c[1], r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.06, -0.05);
  cairo_line_to(cr, 0.06, -0.05);
  cairo_curve_to(cr, 0.06, 0.2, 0.1, 0.4, 0.2, 0.5);
  cairo_line_to(cr, -0.2, 0.5);
  cairo_curve_to(cr, -0.1, 0.4, -0.06, 0.2, -0.06, -0.05);
  cairo_close_path(cr);
}

}  // namespace

bool IsRed(Suit suit) {
  return suit == Suit::Hearts || suit == Suit::Diamonds;
}

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A negative y scale turns the suit over: at size 20 the heart's tip moves from 9.2 below the
  // centre to 9.2 above.
  cairo_scale(cr, size, flipped ? -size : size);
  cairo_new_sub_path(cr);
  switch (suit) {
    case Suit::Spades:
      Spade(cr);
      break;
    case Suit::Hearts:
      Heart(cr);
      break;
    case Suit::Diamonds:
      Diamond(cr);
      break;
    case Suit::Clubs:
      Club(cr);
      break;
  }
  // Cairo stores path points already transformed, so the outline stays in place after this.
  cairo_restore(cr);
}

}  // namespace artgen
