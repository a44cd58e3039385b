// The table's own pictures: the rail and panel at the bottom of the felt, the gold line above
// it, the two rule prints (one for each felt colour), the deck and the cash bar.
#include <cmath>
#include <numbers>

#include "CardBack.h"
#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Suit.h"
#include "Text.h"

namespace artgen {
namespace {

// The bottom of the table, stretched to the screen's width and the panel's height: a padded
// leather rail on top, a gold piping under it, and a dark panel below. Only the rail's height
// is kept when stretched.
void PaintFrameBottom(ArtOutput& out) {
  const int w = 64, h = 128, rail = 34;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The panel under the rail.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, rail, w, h - rail);
  VerticalGradient(cr, rail, h, Rgba::Hex(0x1C2533, 0.95), Rgba::Hex(0x0A0E15, 0.97));
  cairo_fill(cr);
  // A soft shadow the rail casts on the panel.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, rail, w, 14);
  VerticalGradient(cr, rail, rail + 14, palette::kBlack.WithAlpha(0.55),
                   palette::kBlack.WithAlpha(0));
  cairo_fill(cr);
  // The leather rail, lit from above.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, rail);
  cairo_pattern_t* leather = cairo_pattern_create_linear(0, 0, 0, rail);
  AddStop(leather, 0, Rgba::Hex(0x1E120C));
  AddStop(leather, 0.18, Rgba::Hex(0x6B3F25));
  AddStop(leather, 0.42, Rgba::Hex(0x8A5532));
  AddStop(leather, 0.75, Rgba::Hex(0x4A2815));
  AddStop(leather, 1, Rgba::Hex(0x24130A));
  cairo_set_source(cr, leather);
  cairo_fill(cr);
  cairo_pattern_destroy(leather);
  // The gold piping on both edges of the rail.
  for (double y : {1.0, rail - 2.5}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y, w, 2.5);
    VerticalGradient(cr, y, y + 2.5, palette::kGoldLight, palette::kGoldDark);
    cairo_fill(cr);
  }
  out.Emit("Images/common/frame_02", c, {4, 4, 4, rail + 14});
}

// A thin gold line across the felt, fading at its ends, with the four suits at its middle.
void PaintFrameLine(ArtOutput& out) {
  const int w = 1200, h = 40;
  const double cy = h / 2.0;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
  AddStop(fade, 0, palette::kGold.WithAlpha(0));
  AddStop(fade, 0.3, palette::kGold.WithAlpha(0.75));
  AddStop(fade, 0.44, palette::kGold.WithAlpha(0.85));
  AddStop(fade, 0.56, palette::kGold.WithAlpha(0.85));
  AddStop(fade, 0.7, palette::kGold.WithAlpha(0.75));
  AddStop(fade, 1, palette::kGold.WithAlpha(0));
  const double gap = 64;
  for (double dy : {-3.0, 3.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, cy + dy - (dy < 0 ? 1.5 : 0), w / 2.0 - gap, dy < 0 ? 1.5 : 1);
    cairo_rectangle(cr, w / 2.0 + gap, cy + dy - (dy < 0 ? 1.5 : 0), w / 2.0 - gap,
                    dy < 0 ? 1.5 : 1);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(fade);
  const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    SuitPath(cr, suits[i], w / 2.0 + (i - 1.5) * 27, cy, 14);
    SetColour(cr, palette::kGold.WithAlpha(0.85));
    cairo_fill(cr);
  }
  out.Emit("Images/common/frame_01", c);
}

struct RuleInk {
  Rgba main, mainDark;  // the headline's gradient
  Rgba small;           // the second line
  Rgba band, bandText;  // the insurance ribbon
};

// The rules printed on the felt, along arcs round the dealer: the headline, the dealer's rule
// and the insurance ribbon.
void PaintRule(ArtOutput& out, const FontSet& fonts, const char* path, const RuleInk& ink) {
  const int w = 640, h = 172;
  const double cx = w / 2.0, radius = 1100, cy = 98 - radius;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, 66, 0, 98);
  AddStop(gold, 0, ink.main);
  AddStop(gold, 1, ink.mainDark);
  TextStyle headline{.face = fonts.bold(), .size = 36, .fillPattern = gold, .tracking = 1.5};
  headline.outline = palette::kBlack.WithAlpha(0.35);
  headline.outlineWidth = 3;
  ArcText(cr, headline, "BLACKJACK PAYS 3 TO 2", cx, cy, radius, true);
  cairo_pattern_destroy(gold);

  TextStyle rule{.face = fonts.bold(), .size = 17, .fill = ink.small, .tracking = 1.2};
  ArcText(cr, rule, "DEALER MUST STAND ON 17 AND DRAW TO 16", cx, cy, radius + 27, true);

  // The ribbon: a band between two arcs, with the text in it.
  const double inner = radius + 40, outer = radius + 68;
  const double half = 0.135;
  cairo_new_path(cr);
  RingSector(cr, cx, cy, inner, outer, std::numbers::pi / 2 - half, std::numbers::pi / 2 + half);
  SetColour(cr, ink.band);
  cairo_fill_preserve(cr);
  SetColour(cr, ink.main.WithAlpha(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextStyle band{.face = fonts.bold(), .size = 18, .fill = ink.bandText, .tracking = 2};
  ArcText(cr, band, "INSURANCE PAYS 2 TO 1", cx, cy, inner + 20, true);
  out.Emit(path, c);
}

// A short stack of cards, face down, with the top card's back showing.
void PaintDeck(ArtOutput& out) {
  const int w = 186, h = 128;
  const double cw = 150, ch = 100, x0 = 10, y0 = 4;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const int layers = 7;
  auto stack = [&](cairo_t* k) { RoundedRect(k, x0, y0, cw + layers * 2, ch + layers * 2.5, 9); };
  SoftShadow(c, stack, 2, 5, 8, palette::kBlack.WithAlpha(0.55));
  for (int i = layers; i >= 0; --i) {
    const double x = x0 + i * 2, y = y0 + i * 2.5;
    cairo_new_path(cr);
    RoundedRect(cr, x, y, cw, ch, 9);
    SetColour(cr, i == 0 ? palette::kCardPaper : palette::kCardPaper.Shade(-0.06 - 0.02 * i));
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kCardEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  BackDesign(cr, x0 + 7, y0 + 7, cw - 14, ch - 14);
  out.Emit("Images/common/carddeck", c);
}

void CoinFace(cairo_t* cr, const FontSet& fonts, double cx, double cy, double r) {
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  VerticalGradient(cr, cy - r, cy + r, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r * 0.8);
  VerticalGradient(cr, cy - r, cy + r, palette::kGold.Shade(-0.1), palette::kGold.Shade(0.25));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  TextStyle dollar{.face = fonts.bold(), .size = r * 1.15, .fill = palette::kGoldLight};
  dollar.outline = palette::kGoldDark;
  dollar.outlineWidth = 2.5;
  CentredText(cr, dollar, "$", cx, cy);
}

// The balance bar: a gold coin at the left end of a dark pill that holds the amount.
void PaintCashBar(ArtOutput& out, const FontSet& fonts) {
  const int w = 420, h = 76;
  const double pillX = 44, pillY = 13, pillH = 52;
  Canvas c(w, h);
  auto pill = [&](cairo_t* k) { RoundedRect(k, pillX, pillY, w - pillX - 2, pillH, pillH / 2); };
  SoftShadow(c, pill, 0, 2, 5, palette::kBlack.WithAlpha(0.5));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  pill(cr);
  VerticalGradient(cr, pillY, pillY + pillH, Rgba::Hex(0x101827, 0.9), Rgba::Hex(0x03060B, 0.9));
  cairo_fill_preserve(cr);
  VerticalGradient(cr, pillY, pillY + pillH, palette::kGoldLight, palette::kGoldDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  auto coin = [](cairo_t* k) { Circle(k, 38, 38, 34); };
  SoftShadow(c, coin, 1, 2, 4, palette::kBlack.WithAlpha(0.55));
  CoinFace(cr, fonts, 38, 38, 34);
  out.Emit("Images/common/coin", c);
}

}  // namespace

void PaintTable(ArtOutput& out, const FontSet& fonts) {
  PaintFrameBottom(out);
  PaintFrameLine(out);
  PaintRule(out, fonts, "Images/common/tt_01",
            {Rgba::Hex(0xFFE9A0), Rgba::Hex(0xD9A93A), Rgba::Hex(0xFFFFFF, 0.78),
             Rgba::Hex(0x0E2A1A, 0.55), Rgba::Hex(0xFFE9A0)});
  PaintRule(out, fonts, "Images/common/tt_02",
            {Rgba::Hex(0xFFFFFF), Rgba::Hex(0xB9D7E8), Rgba::Hex(0xDCEBF5, 0.8),
             Rgba::Hex(0x0D1E2A, 0.55), Rgba::Hex(0xF2F8FF)});
  PaintDeck(out);
  PaintCashBar(out, fonts);
}

}  // namespace artgen
