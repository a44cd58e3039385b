// The spark the blackjack particle effect is made of, and the two notification icons: the small
// one a white silhouette (the system tints it), the large one in full colour.
#include <cmath>
#include <numbers>

#include "CardBack.h"
#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Suit.h"

namespace artgen {
namespace {

// A soft round glow with a four-pointed flare through it.
void PaintSpark(ArtOutput& out) {
  const int size = 64;
  const double c0 = size / 2.0;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  cairo_pattern_t* glow = cairo_pattern_create_radial(c0, c0, 0, c0, c0, c0);
  AddStop(glow, 0, palette::kWhite.WithAlpha(1));
  AddStop(glow, 0.18, Rgba::Hex(0xFFF2B8, 0.85));
  AddStop(glow, 0.5, Rgba::Hex(0xFFD35A, 0.25));
  AddStop(glow, 1, Rgba::Hex(0xFFD35A, 0));
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 2;
    const double tip = c0 - 1, waist = 3.2;
    cairo_move_to(cr, c0, c0);
    cairo_line_to(cr, c0 + waist * std::cos(a - 0.8), c0 + waist * std::sin(a - 0.8));
    cairo_line_to(cr, c0 + tip * std::cos(a), c0 + tip * std::sin(a));
    cairo_line_to(cr, c0 + waist * std::cos(a + 0.8), c0 + waist * std::sin(a + 0.8));
    cairo_close_path(cr);
  }
  SetColour(cr, palette::kWhite.WithAlpha(0.9));
  cairo_fill(cr);
  out.Emit("Images/effects/spark", c);
}

void PaintSmallIcon(ArtOutput& out) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  SuitPath(cr, Suit::Spades, 48, 48, 74);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
  out.Emit("icon_0", c);
}

// The app's mark: a felt tile in a gold frame with an ace of spades over a card back. Drawn on a
// 192-unit square scaled to the canvas.
void PaintAppMark(const Canvas& c) {
  const int size = 192;
  const double s = c.width() / static_cast<double>(size);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  RoundedRect(cr, 4, 4, size - 8, size - 8, 40);
  VerticalGradient(cr, 4, size - 4, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 11, 11, size - 22, size - 22, 34);
  cairo_pattern_t* felt = cairo_pattern_create_radial(96, 80, 10, 96, 96, 120);
  AddStop(felt, 0, palette::kFeltLight);
  AddStop(felt, 1, palette::kFeltDark);
  cairo_set_source(cr, felt);
  cairo_fill(cr);
  cairo_pattern_destroy(felt);
  const double cw = 78, ch = 108;
  auto card = [&](cairo_t* k, double angle, double cx) {
    cairo_save(k);
    cairo_translate(k, cx, 100);
    cairo_rotate(k, angle);
    RoundedRect(k, -cw / 2, -ch / 2, cw, ch, 8);
    cairo_restore(k);
  };
  // A shadow's mask starts unscaled.
  auto shadow = [&](double angle, double cx) {
    SoftShadow(
        c,
        [&](cairo_t* k) {
          cairo_scale(k, s, s);
          card(k, angle, cx);
        },
        0, 3 * s, static_cast<int>(6 * s), palette::kBlack.WithAlpha(0.5));
  };
  // The card behind, face down, turned left.
  shadow(-0.26, 78);
  cairo_new_path(cr);
  card(cr, -0.26, 78);
  SetColour(cr, palette::kCardPaper);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 78, 100);
  cairo_rotate(cr, -0.26);
  BackDesign(cr, -cw / 2 + 5, -ch / 2 + 5, cw - 10, ch - 10);
  cairo_restore(cr);
  // The ace in front, turned right.
  shadow(0.2, 116);
  cairo_new_path(cr);
  card(cr, 0.2, 116);
  SetColour(cr, palette::kCardPaper);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 116, 100);
  cairo_rotate(cr, 0.2);
  cairo_new_path(cr);
  SuitPath(cr, Suit::Spades, 0, 2, 50);
  SetColour(cr, palette::kInkBlack);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// The notification's large icon, and the web app's icons for a phone's home screen.
void PaintLargeIcons(ArtOutput& out) {
  const struct {
    const char* path;
    int size;
  } icons[] = {{"icon_1", 192}, {"web/icon-192", 192}, {"web/icon-512", 512}};
  for (const auto& icon : icons) {
    Canvas c(icon.size, icon.size);
    PaintAppMark(c);
    out.Emit(icon.path, c);
  }
}

}  // namespace

void PaintEffects(ArtOutput& out) {
  PaintSpark(out);
  PaintSmallIcon(out);
  PaintLargeIcons(out);
}

}  // namespace artgen
