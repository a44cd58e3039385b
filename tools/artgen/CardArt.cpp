// The 52 faces "Images/cards/RR_S" (rank 01..13, suit numbered as in Suit.h) and the back.
#include <numbers>
#include <string>
#include <vector>

#include "CardBack.h"
#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Suit.h"
#include "Text.h"

namespace artgen {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 126;
// The body is 88 by 122 from (1, 1), so it ends at (89, 123) and leaves 3 pixels below it for the
// shadow. Its centre is therefore (45, 62), one pixel above the middle of the canvas.
constexpr double kBodyX = 1, kBodyY = 1, kBodyW = 88, kBodyH = 122, kRadius = 7;
constexpr double kCentreX = kBodyX + kBodyW / 2;
constexpr double kCentreY = kBodyY + kBodyH / 2;

void BodyPath(cairo_t* cr) {
  RoundedRect(cr, kBodyX, kBodyY, kBodyW, kBodyH, kRadius);
}

void PaintBody(const Canvas& c, Rgba paper) {
  SoftShadow(c, BodyPath, 0, 1.5, 3, palette::kBlack.WithAlpha(0.45));
  cairo_t* cr = c.cr();
  BodyPath(cr);
  SetColour(cr, paper);
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kCardEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

Rgba Ink(Suit suit) {
  return IsRed(suit) ? palette::kInkRed : palette::kInkBlack;
}

void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
  cairo_new_path(cr);
  SuitPath(cr, suit, cx, cy, size, flipped);
  SetColour(cr, Ink(suit));
  cairo_fill(cr);
}

// The rank must be 1 to 13: it indexes the table directly as rank - 1, so 1 gives "A" and 13 gives
// "K".
std::string RankText(int rank) {
  static const char* const kNames[] = {"A", "2", "3",  "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  return kNames[rank - 1];
}

// The corner index (rank over suit), drawn once upright and once turned round the centre.
void PaintIndex(const Canvas& c, const FontSet& fonts, int rank, Suit suit) {
  cairo_t* cr = c.cr();
  // Only "10" has two characters, so it takes the condensed face.
  TextStyle style{.face = rank == 10 ? fonts.condensed() : fonts.bold(), .size = 25};
  style.fill = Ink(suit);
  for (int turn = 0; turn < 2; ++turn) {
    cairo_save(cr);
    if (turn == 1) {
      // Moves the centre to the origin, turns by half a circle and moves back: a point (x, y)
      // lands on (90 - x, 124 - y), so the rank at (12.5, 17) appears at (77.5, 107). The restore
      // below undoes this.
      cairo_translate(cr, kCentreX, kCentreY);
      cairo_rotate(cr, std::numbers::pi);
      cairo_translate(cr, -kCentreX, -kCentreY);
    }
    CentredText(cr, style, RankText(rank), 12.5, 17, 19);
    FillSuit(cr, suit, 12.5, 35, 14, false);
    cairo_restore(cr);
  }
}

struct Pip {
  double column;  // -1 left, 0 middle, 1 right
  double row;     // 0 top to 1 bottom
};

// Builds the higher ranks on shared side columns: 7 and 8 add one or two middle pips to the six, 9
// and 10 add them to the eight. The default case serves 10; it would also catch 1 and 11 to 13,
// which PaintFace sends elsewhere.
std::vector<Pip> PipLayout(int rank) {
  const std::vector<Pip> six = {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}};
  const std::vector<Pip> eight = {{-1, 0},       {1, 0},       {-1, 1.0 / 3}, {1, 1.0 / 3},
                                  {-1, 2.0 / 3}, {1, 2.0 / 3}, {-1, 1},       {1, 1}};
  auto plus = [](std::vector<Pip> base, std::initializer_list<Pip> more) {
    base.insert(base.end(), more);
    return base;
  };
  switch (rank) {
    case 2:
      return {{0, 0}, {0, 1}};
    case 3:
      return {{0, 0}, {0, 0.5}, {0, 1}};
    case 4:
      return {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    case 5:
      return {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}};
    case 6:
      return six;
    case 7:
      return plus(six, {{0, 0.25}});
    case 8:
      return plus(six, {{0, 0.25}, {0, 0.75}});
    case 9:
      return plus(eight, {{0, 0.5}});
    default:
      return plus(eight, {{0, 1.0 / 6}, {0, 5.0 / 6}});
  }
}

void PaintPips(cairo_t* cr, int rank, Suit suit) {
  const double top = 23, bottom = 101, spread = 14;
  // With 9 or 10 pips the side rows are 26 units apart rather than the 39 of ranks 6 to 8, hence
  // the smaller size.
  const double size = rank >= 9 ? 15 : 17;
  for (const Pip& p : PipLayout(rank)) {
    // Row 0 is y 23 and row 1 is y 101; row 0.5 gives 62, the card's centre. The flip test is
    // strictly above 0.5, so a pip in the middle stays upright and the lower ones are flipped.
    const double y = top + (bottom - top) * p.row;
    FillSuit(cr, suit, kCentreX + p.column * spread, y, size, p.row > 0.5);
  }
}

void PaintAce(cairo_t* cr, Suit suit) {
  if (suit == Suit::Spades) {
    cairo_new_path(cr);
    Circle(cr, kCentreX, kCentreY, 27);
    SetColour(cr, palette::kGold.WithAlpha(0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    FillSuit(cr, suit, kCentreX, kCentreY, 40, false);
    return;
  }
  FillSuit(cr, suit, kCentreX, kCentreY, 36, false);
}

// A crown (king), tiara (queen) or cap (jack) of width w whose base is at (cx, y).
void Headwear(cairo_t* cr, int rank, double cx, double y, double w) {
  const double h = w * 0.45;
  cairo_new_path(cr);
  if (rank == 13) {
    cairo_move_to(cr, cx - w / 2, y);
    cairo_line_to(cr, cx - w / 2, y - h);
    cairo_line_to(cr, cx - w / 4, y - h * 0.45);
    cairo_line_to(cr, cx, y - h * 1.1);
    cairo_line_to(cr, cx + w / 4, y - h * 0.45);
    cairo_line_to(cr, cx + w / 2, y - h);
    cairo_line_to(cr, cx + w / 2, y);
    cairo_close_path(cr);
  } else if (rank == 12) {
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 2, y - h, cx + w / 2, y - h, cx + w / 2, y);
    cairo_close_path(cr);
    // The three beads join the dome's path and are filled with it. At w = 22, h is 9.9: the dome
    // peaks at 0.75 h, about 7.4, and the middle bead's lower edge is at 7.2, so they touch.
    for (int i = -1; i <= 1; ++i) Circle(cr, cx + i * w / 3, y - h * (i == 0 ? 0.95 : 0.7), w / 10);
  } else {
    cairo_move_to(cr, cx - w / 2, y);
    cairo_line_to(cr, cx - w / 2.6, y - h * 0.7);
    cairo_curve_to(cr, cx - w / 6, y - h * 1.05, cx + w / 6, y - h * 1.05, cx + w / 2.6,
                   y - h * 0.7);
    cairo_line_to(cr, cx + w / 2, y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

// One half of a court card's panel: headwear, the letter and a suit, in gold on the panel.
void CourtHalf(cairo_t* cr, const FontSet& fonts, int rank, Suit suit) {
  // Headwear sets no colour of its own and fills with this one.
  SetColour(cr, palette::kGoldLight);
  Headwear(cr, rank, kCentreX, 29, 22);
  TextStyle letter{.face = fonts.bold(), .size = 24, .fill = palette::kGoldLight};
  letter.outline = palette::kGoldDark;
  letter.outlineWidth = 1.5;
  CentredText(cr, letter, RankText(rank), kCentreX, 42);
  cairo_new_path(cr);
  // At y 56 the suit is 6 above the card's centre, so the turned half puts its own at 68.
  SuitPath(cr, suit, kCentreX, 56, 8);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

void PaintCourt(const Canvas& c, const FontSet& fonts, int rank, Suit suit) {
  cairo_t* cr = c.cr();
  // The panel spans (25, 12) to (65, 112), so its centre is the card's (45, 62) and a half turned
  // about that point fits it just as the upright one does.
  const double x = 25, y = 12, w = 40, h = 100;
  const Rgba base = IsRed(suit) ? Rgba::Hex(0xB61E33) : Rgba::Hex(0x26335C);
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, 4);
  VerticalGradient(cr, y, y + h, base.Shade(0.15), base.Shade(-0.25));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 2.5);
  SetColour(cr, palette::kGold.WithAlpha(0.6));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (int turn = 0; turn < 2; ++turn) {
    cairo_save(cr);
    if (turn == 1) {
      cairo_translate(cr, kCentreX, kCentreY);
      cairo_rotate(cr, std::numbers::pi);
      cairo_translate(cr, -kCentreX, -kCentreY);
    }
    CourtHalf(cr, fonts, rank, suit);
    cairo_restore(cr);
  }
}

// The rank picks the middle: 1 the ace, 2 to 10 pips, 11 to 13 a court panel. The body must come
// first, since its fill would cover the rest.
void PaintFace(ArtOutput& out, const FontSet& fonts, int rank, Suit suit) {
  Canvas c(kWidth, kHeight);
  PaintBody(c, palette::kCardPaper);
  if (rank == 1) {
    PaintAce(c.cr(), suit);
  } else if (rank <= 10) {
    PaintPips(c.cr(), rank, suit);
  } else {
    PaintCourt(c, fonts, rank, suit);
  }
  PaintIndex(c, fonts, rank, suit);
  std::string path = "Images/cards/";
  // Two digits with a leading zero: rank 7 gives '0' and '7', rank 12 gives '1' and '2'.
  path += static_cast<char>('0' + rank / 10);
  path += static_cast<char>('0' + rank % 10);
  path += "_" + std::to_string(static_cast<int>(suit));
  out.Emit(path, c);
}

void PaintBack(ArtOutput& out) {
  Canvas c(kWidth, kHeight);
  PaintBody(c, palette::kCardPaper);
  // The pattern is 78 by 112 from (6, 6), which leaves a paper border 5 units wide on all four
  // sides of the body.
  BackDesign(c.cr(), 6, 6, kBodyW - 10, kBodyH - 10);
  out.Emit("Images/cards/back", c);
}

}  // namespace

void PaintCards(ArtOutput& out, const FontSet& fonts) {
  for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}) {
    for (int rank = 1; rank <= 13; ++rank) PaintFace(out, fonts, rank, suit);
  }
  PaintBack(out);
}

}  // namespace artgen
