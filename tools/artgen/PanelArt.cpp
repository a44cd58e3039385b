// Frames that other things sit on: the dialog panel, list rows, the seat's backing, the pill
// behind amounts, the score badges and the bet spot.
#include <cmath>
#include <numbers>

#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"

namespace artgen {
namespace {

// A deep green panel in a gold frame, lit from the top, darker than the felt so it stands out on
// the table; a dialog stretches it to 636 x 536 and larger.
void PaintPopup(ArtOutput& out) {
  const int size = 200;
  const double m = 10, r = 30, s = size - 2 * m;
  Canvas c(size, size);
  auto frame = [&](cairo_t* cr) { RoundedRect(cr, m, m, s, s, r); };
  SoftShadow(c, frame, 0, 4, 9, palette::kBlack.WithAlpha(0.6));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  frame(cr);
  VerticalGradient(cr, m, m + s, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m + 5, m + 5, s - 10, s - 10, r - 5);
  cairo_pattern_t* felt =
      cairo_pattern_create_radial(size / 2.0, m + 20, 10, size / 2.0, m + 20, s);
  AddStop(felt, 0, Rgba::Hex(0x1E6E45));
  AddStop(felt, 0.5, Rgba::Hex(0x114429));
  AddStop(felt, 1, Rgba::Hex(0x08261A));
  cairo_set_source(cr, felt);
  cairo_fill(cr);
  cairo_pattern_destroy(felt);
  cairo_new_path(cr);
  RoundedRect(cr, m + 12.5, m + 12.5, s - 25, s - 25, r - 12);
  SetColour(cr, palette::kGold.WithAlpha(0.55));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  out.Emit("Images/common/popup_bg", c, Borders::All(static_cast<int>(m + r + 12)));
}

// A darker inset row on the dialog panel, with a faint gold rim.
void PaintInfo(ArtOutput& out) {
  const int w = 80, h = 64;
  const double r = 14;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  RoundedRect(cr, 1, 1, w - 2, h - 2, r);
  VerticalGradient(cr, 1, h - 1, Rgba::Hex(0x103A24, 0.75), Rgba::Hex(0x0B2C1B, 0.75));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kGold.WithAlpha(0.5));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 3, h / 2.0, w - 6, h / 2.0 - 3, r - 2);
  SetColour(cr, palette::kWhite.WithAlpha(0.04));
  cairo_fill(cr);
  out.Emit("Images/common/info_bg", c, Borders::All(static_cast<int>(r + 6)));
}

// The seat's backing, tinted by the game: nearly black and faint for a waiting hand, as drawn
// (a light field in a glowing gold-white rim) for the hand being played.
void PaintHand(ArtOutput& out) {
  const int size = 96;
  const double inset = 7, r = 20, s = size - 2 * inset;
  Canvas c(size, size);
  auto field = [&](cairo_t* cr) { RoundedRect(cr, inset, inset, s, s, r); };
  SoftShadow(c, field, 0, 0, 9, Rgba::Hex(0xFFE9A8, 0.7));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  field(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetColour(cr, palette::kWhite.WithAlpha(0.28));
  cairo_fill_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  SetColour(cr, Rgba::Hex(0xFFF3CF));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  out.Emit("Images/common/hand_bg", c, Borders::All(static_cast<int>(inset + r + 3)));
}

// A dark pill with a gold rim for amounts; also squeezed to a 45 x 45 round badge.
void PaintCoinBg(ArtOutput& out) {
  const int w = 64, h = 48;
  const double r = 20;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  VerticalGradient(cr, 2, h - 2, Rgba::Hex(0x0B1020, 0.72), Rgba::Hex(0x000000, 0.62));
  cairo_fill_preserve(cr);
  VerticalGradient(cr, 2, h - 2, palette::kGoldLight, palette::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  out.Emit("Images/common/coin_bg", c, Borders::All(22));
}

// A score bubble pointing at its cards: down for a seat (under the cards), up for the dealer.
void PaintScore(ArtOutput& out, const char* path, bool pointsUp) {
  const int w = 90, h = 66;
  const double tail = 12, bodyH = h - tail - 4, r = 16;
  const double top = pointsUp ? 2 + tail : 2;
  Canvas c(w, h);
  auto bubble = [&](cairo_t* cr) {
    RoundedRect(cr, 2, top, w - 4, bodyH, r);
    const double base = pointsUp ? top + 1 : top + bodyH - 1;
    const double tip = pointsUp ? 2 : h - 2;
    cairo_move_to(cr, w / 2.0 - 10, base);
    cairo_line_to(cr, w / 2.0, tip);
    cairo_line_to(cr, w / 2.0 + 10, base);
    cairo_close_path(cr);
  };
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  bubble(cr);
  SetColour(cr, palette::kGold);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  VerticalGradient(cr, top, top + bodyH, Rgba::Hex(0x2A3D6B), Rgba::Hex(0x111A33));
  cairo_fill(cr);
  out.Emit(path, c);
}

// The ring on the felt where the stake is piled.
void PaintBetSpot(ArtOutput& out) {
  const int size = 150;
  const double cx = size / 2.0, cy = size / 2.0;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  Circle(cr, cx, cy, 70);
  SetColour(cr, palette::kWhite.WithAlpha(0.07));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kGold.WithAlpha(0.85));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, 62);
  SetColour(cr, palette::kGold.WithAlpha(0.45));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 2 + std::numbers::pi / 4;
    Star(cr, cx + 66 * std::cos(a), cy + 66 * std::sin(a), 4, 1.8);
  }
  SetColour(cr, palette::kGold.WithAlpha(0.85));
  cairo_fill(cr);
  out.Emit("Images/common/bet_bg", c);
}

}  // namespace

void PaintPanels(ArtOutput& out) {
  PaintPopup(out);
  PaintInfo(out);
  PaintHand(out);
  PaintCoinBg(out);
  PaintScore(out, "Images/common/score_bg", false);
  PaintScore(out, "Images/common/score_bg_up", true);
  PaintBetSpot(out);
}

}  // namespace artgen
