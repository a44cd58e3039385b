/*
 * Paints the card back in layers, each over the last: the blue field, the clipped lattice, the
 * rim, and the medallion with its spade. Sizes follow the given rectangle, apart from fixed
 * insets, corner radii, line widths and lattice spacing.
 */
#include "CardBack.h"

#include <algorithm>

#include "Palette.h"
#include "Shapes.h"
#include "Suit.h"

namespace artgen {
namespace {

void Lattice(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColour(cr, palette::kGold.WithAlpha(0.28));
  cairo_set_line_width(cr, 1);
  // Both diagonals move h sideways over the height h, so they run at 45 degrees. Going from -h to
  // w + h covers the corners; the clip cuts what falls outside.
  for (double d = -h; d < w + h; d += 7) {
    cairo_move_to(cr, x + d, y);
    cairo_line_to(cr, x + d + h, y + h);
    cairo_move_to(cr, x + d + h, y);
    cairo_line_to(cr, x + d, y + h);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

void BackDesign(cairo_t* cr, double x, double y, double w, double h) {
  const double cx = x + w / 2, cy = y + h / 2;
  // For the card's 78 by 112 area the radius is 78 * 0.22, about 17.2.
  const double medal = std::min(w, h) * 0.22;
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, 4);
  VerticalGradient(cr, y, y + h, Rgba::Hex(0x2B4478), Rgba::Hex(0x17264A));
  cairo_fill(cr);
  Lattice(cr, x, y, w, h);
  cairo_new_path(cr);
  RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 3);
  SetColour(cr, palette::kGold.WithAlpha(0.85));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, medal);
  VerticalGradient(cr, cy - medal, cy + medal, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, medal * 0.85);
  SetColour(cr, Rgba::Hex(0x1E3060));
  cairo_fill(cr);
  cairo_new_path(cr);
  SuitPath(cr, Suit::Spades, cx, cy, medal * 1.12);
  SetColour(cr, palette::kGold);
  cairo_fill(cr);
}

}  // namespace artgen
