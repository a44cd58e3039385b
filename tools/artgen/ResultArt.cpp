// The result badges "Images/common/t_<result>" that pop up over a finished hand: a glossy
// plaque in the result's colour, a gold frame, and the word.
#include <string>

#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Suit.h"
#include "Text.h"

namespace artgen {
namespace {

struct BadgeLook {
  const char* name;  // the result's name in lower case, as in the path
  const char* word;
  int width;
  Rgba top, bottom;           // the plaque's gradient
  Rgba letters, lettersDark;  // the word's gradient
  Rgba outline;               // round the word
  bool spades = false;        // gold spades either side of the word
};

constexpr int kHeight = 86;

void PaintPlaque(const Canvas& c, const BadgeLook& k) {
  const double m = 7, w = c.width() - 2 * m, h = kHeight - 2 * m - 2, r = h / 2;
  auto plaque = [&](cairo_t* cr) { RoundedRect(cr, m, m, w, h, r); };
  SoftShadow(c, plaque, 0, 3, 7, palette::kBlack.WithAlpha(0.6));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  plaque(cr);
  VerticalGradient(cr, m, m + h, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m + 3.5, m + 3.5, w - 7, h - 7, r - 3.5);
  VerticalGradient(cr, m, m + h, k.top, k.bottom);
  cairo_fill(cr);
  // The gloss on the upper half and a thin inner rim.
  cairo_new_path(cr);
  RoundedRect(cr, m + 6, m + 5, w - 12, h * 0.45, (h * 0.45) / 2);
  VerticalGradient(cr, m + 5, m + 5 + h * 0.45, palette::kWhite.WithAlpha(0.35),
                   palette::kWhite.WithAlpha(0.02));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m + 6.5, m + 6.5, w - 13, h - 13, r - 6.5);
  SetColour(cr, palette::kGoldLight.WithAlpha(0.45));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PaintWord(const Canvas& c, const FontSet& fonts, const BadgeLook& k) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = kHeight / 2.0 - 1;
  const double room = c.width() - (k.spades ? 104 : 70);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - 18, 0, cy + 18);
  AddStop(fill, 0, k.letters);
  AddStop(fill, 1, k.lettersDark);
  TextStyle style{.face = fonts.bold(), .size = 44, .fillPattern = fill, .tracking = 0};
  style.outline = k.outline;
  style.outlineWidth = 5;
  CentredText(cr, style, k.word, cx, cy, room);
  cairo_pattern_destroy(fill);
}

// Two small suits either side of the word, for the blackjack badge.
void PaintSpades(cairo_t* cr, double width) {
  for (double x : {34.0, width - 34}) {
    cairo_new_path(cr);
    SuitPath(cr, Suit::Spades, x, kHeight / 2.0 - 1, 20);
    VerticalGradient(cr, kHeight / 2.0 - 11, kHeight / 2.0 + 9, palette::kGoldLight,
                     palette::kGoldDark);
    cairo_fill(cr);
  }
}

const BadgeLook kBadges[] = {
    {"win", "WIN", 200, Rgba::Hex(0x3FC46A), Rgba::Hex(0x137A36), palette::kWhite,
     Rgba::Hex(0xE6FFE9), Rgba::Hex(0x0B4D21)},
    {"lose", "LOSE", 210, Rgba::Hex(0x8C3A46), Rgba::Hex(0x4A121C), palette::kWhite,
     Rgba::Hex(0xF2D9DC), Rgba::Hex(0x3A0C14)},
    {"push", "PUSH", 210, Rgba::Hex(0x6F86A8), Rgba::Hex(0x34465F), palette::kWhite,
     Rgba::Hex(0xE1EAF5), Rgba::Hex(0x1F2B3C)},
    {"bust", "BUST", 210, Rgba::Hex(0xF0533D), Rgba::Hex(0xA3180F), palette::kWhite,
     Rgba::Hex(0xFFE3D6), Rgba::Hex(0x6A0D07)},
    {"blackjack", "BLACKJACK", 264, Rgba::Hex(0x2A2D3A), Rgba::Hex(0x07080D), palette::kGoldLight,
     palette::kGold.Shade(-0.15), Rgba::Hex(0x3A2A08), true},
};

}  // namespace

void PaintResults(ArtOutput& out, const FontSet& fonts) {
  for (const BadgeLook& look : kBadges) {
    Canvas c(look.width, kHeight);
    PaintPlaque(c, look);
    if (look.spades) PaintSpades(c.cr(), look.width);
    PaintWord(c, fonts, look);
    out.Emit(std::string("Images/common/t_") + look.name, c);
  }
}

}  // namespace artgen
