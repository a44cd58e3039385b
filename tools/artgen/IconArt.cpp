// The round icon buttons of the table (options, records, free coins), the close button, and the
// small pictures of the screens: star, video, coin stack.
#include <cmath>
#include <numbers>

#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Text.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

// A glossy disc in a gold ring with a lip underneath; the icon is drawn on it afterwards.
void RoundBase(const Canvas& c, Rgba top, Rgba bottom) {
  // On a 68-pixel canvas this gives centre (34, 32.5) and radius 30; on 64 pixels, (32, 30.5) and
  // 28. The callers place their icons with fixed numbers at or near this centre, so changing the
  // formula shifts the disc away from them.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1.5, r = c.width() / 2.0 - 4;
  auto disc = [&](cairo_t* cr) { Circle(cr, cx, cy + 2, r); };
  SoftShadow(c, disc, 0, 1.5, 4, palette::kBlack.WithAlpha(0.55));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  disc(cr);
  SetColour(cr, palette::kGoldDark.Shade(-0.4));
  cairo_fill(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  VerticalGradient(cr, cy - r, cy + r, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r - 3);
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, 2, cx, cy, r);
  AddStop(face, 0, top);
  AddStop(face, 1, bottom);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  // Gloss on the upper half.
  cairo_new_path(cr);
  // The scaling applies while the ellipse is added and is undone before the gradient is made, so
  // the gradient stays in canvas units. At radius 30 the ellipse reaches 2.4 below the disc's
  // centre, where the gradient has already faded out.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.42);
  cairo_scale(cr, r * 0.78, r * 0.5);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  VerticalGradient(cr, cy - r, cy, palette::kWhite.WithAlpha(0.28), palette::kWhite.WithAlpha(0));
  cairo_fill(cr);
}

// Paints the current path in `colour` over a dark copy 1.5 pixels lower.
void Emboss(cairo_t* cr, Rgba colour) {
  // A fill clears the path, so a copy is kept for the second pass. On return the path is empty,
  // and a caller that needs it again must copy it first.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, 1.5);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  SetColour(cr, palette::kBlack.WithAlpha(0.35));
  // Even-odd keeps an inner outline, like the one in the gear, open as a hole. The default winding
  // rule is set again at the end for later drawing.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_append_path(cr, path);
  SetColour(cr, colour);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_path_destroy(path);
}

// Adds the outline to the current path without painting it; the caller fills it. Each of the 8
// teeth has a 45 degree share: roots at plus and minus 21.4 degrees, tips at plus and minus 11.25,
// which leaves a short flat between teeth. With outer 19 the roots lie at radius 14.1.
void Gear(cairo_t* cr, double cx, double cy, double outer) {
  const int teeth = 8;
  const double inner = outer * 0.74;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth; ++i) {
    const double a = i * 2 * kPi / teeth;
    const double half = kPi / teeth;
    const double pts[4][2] = {{a - half * 0.95, inner},
                              {a - half * 0.5, outer},
                              {a + half * 0.5, outer},
                              {a + half * 0.95, inner}};
    for (const auto& p : pts)
      cairo_line_to(cr, cx + p[1] * std::cos(p[0]), cy + p[1] * std::sin(p[0]));
  }
  cairo_close_path(cr);
  Circle(cr, cx, cy, outer * 0.36);  // the hole, cut by the even-odd rule
}

void PaintOption(ArtOutput& out) {
  Canvas c(68, 68);
  RoundBase(c, Rgba::Hex(0x3F5C99), Rgba::Hex(0x16244A));
  cairo_new_path(c.cr());
  Gear(c.cr(), 34, 32.5, 19);
  Emboss(c.cr(), palette::kWhite);
  out.Emit("Images/common/bt_option", c);
}

// Adds one closed outline and paints nothing. It runs from cy - 15 to cy + 17, the range
// PaintRank's gradient uses.
void Trophy(cairo_t* cr, double cx, double cy) {
  // Cup.
  cairo_move_to(cr, cx - 12, cy - 15);
  cairo_line_to(cr, cx + 12, cy - 15);
  cairo_curve_to(cr, cx + 12, cy - 1, cx + 7, cy + 5, cx + 2.5, cy + 6);
  cairo_line_to(cr, cx + 2.5, cy + 10);
  cairo_line_to(cr, cx + 8, cy + 13);
  cairo_line_to(cr, cx + 8, cy + 17);
  cairo_line_to(cr, cx - 8, cy + 17);
  cairo_line_to(cr, cx - 8, cy + 13);
  cairo_line_to(cr, cx - 2.5, cy + 10);
  cairo_line_to(cr, cx - 2.5, cy + 6);
  cairo_curve_to(cr, cx - 7, cy + 5, cx - 12, cy - 1, cx - 12, cy - 15);
  cairo_close_path(cr);
}

void TrophyHandles(cairo_t* cr, double cx, double cy) {
  for (int side = -1; side <= 1; side += 2) {
    // Starts a fresh subpath, so no line joins the first handle to the second.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + side * 12, cy - 8, 5.5, 0, 2 * kPi);
  }
}

void PaintRank(ArtOutput& out) {
  Canvas c(68, 68);
  RoundBase(c, Rgba::Hex(0x3F5C99), Rgba::Hex(0x16244A));
  cairo_t* cr = c.cr();
  const double cx = 34, cy = 32;
  cairo_new_path(cr);
  // The handles are whole rings centred near the cup's sides; the cup painted afterwards hides
  // their inner halves.
  TrophyHandles(cr, cx, cy);
  cairo_set_line_width(cr, 3);
  SetColour(cr, palette::kGold);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Trophy(cr, cx, cy);
  // Emboss empties the path, so the cup is copied first and filled again with a gradient over the
  // flat gold. What remains of Emboss is the dark edge below.
  cairo_path_t* cup = cairo_copy_path(cr);
  Emboss(cr, palette::kGold);
  cairo_new_path(cr);
  cairo_append_path(cr, cup);
  cairo_path_destroy(cup);
  VerticalGradient(cr, cy - 15, cy + 17, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  Star(cr, cx, cy - 5, 6, 2.6);
  SetColour(cr, palette::kWhite.WithAlpha(0.9));
  cairo_fill(cr);
  out.Emit("Images/common/bt_rank", c);
}

void PaintFree(ArtOutput& out) {
  Canvas c(68, 68);
  RoundBase(c, Rgba::Hex(0x3F5C99), Rgba::Hex(0x16244A));
  cairo_t* cr = c.cr();
  const double cx = 34, top = 24, w = 30, h = 20;
  // The box and its lid.
  cairo_new_path(cr);
  RoundedRect(cr, cx - w / 2, top, w, h, 2.5);
  Emboss(cr, Rgba::Hex(0xE23B4A));
  cairo_new_path(cr);
  // The lid spans y 17 to 25 and overlaps the box, which starts at 24, by 1, so no gap shows.
  RoundedRect(cr, cx - w / 2 - 3, top - 7, w + 6, 8, 2.5);
  Emboss(cr, Rgba::Hex(0xF25563));
  // The ribbon and the bow.
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 3, top - 7, 6, h + 7);
  SetColour(cr, palette::kGold);
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top - 7);
    cairo_curve_to(cr, cx + side * 4, top - 19, cx + side * 14, top - 15, cx + side * 3, top - 7);
    cairo_close_path(cr);
    SetColour(cr, palette::kGold);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  out.Emit("Images/common/bt_free", c);
}

void PaintClose(ArtOutput& out) {
  Canvas c(64, 64);
  RoundBase(c, Rgba::Hex(0xF0575A), Rgba::Hex(0xA3141F));
  cairo_t* cr = c.cr();
  const double cx = 32, cy = 30.5, arm = 11;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 6);
  // The first pass, 1.5 lower, is the shadow and the second the white cross on top. Both arms go
  // into one stroke, so the translucent black does not darken twice where they cross.
  for (double dy : {1.5, 0.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - arm, cy - arm + dy);
    cairo_line_to(cr, cx + arm, cy + arm + dy);
    cairo_move_to(cr, cx + arm, cy - arm + dy);
    cairo_line_to(cr, cx - arm, cy + arm + dy);
    SetColour(cr, dy > 0 ? palette::kBlack.WithAlpha(0.3) : palette::kWhite);
    cairo_stroke(cr);
  }
  out.Emit("Images/common/bt_close", c);
}

void PaintStar(ArtOutput& out) {
  Canvas c(46, 46);
  cairo_t* cr = c.cr();
  const double cx = 23, cy = 24.5;
  auto star = [&](cairo_t* k) { Star(k, cx, cy, 20, 9); };
  SoftShadow(c, star, 0, 1.5, 3, palette::kBlack.WithAlpha(0.45));
  cairo_new_path(cr);
  star(cr);
  VerticalGradient(cr, cy - 20, cy + 16, Rgba::Hex(0xFFF1A6), Rgba::Hex(0xE9A520));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgba::Hex(0xA8700E));
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Star(cr, cx, cy - 1, 11, 5);
  SetColour(cr, palette::kWhite.WithAlpha(0.35));
  cairo_fill(cr);
  out.Emit("Images/common/star", c);
}

// A screen with a play mark: the rewarded video.
void PaintVideo(ArtOutput& out) {
  Canvas c(52, 40);
  cairo_t* cr = c.cr();
  auto screen = [](cairo_t* k) { RoundedRect(k, 2, 3, 48, 33, 6); };
  SoftShadow(c, screen, 0, 1.5, 3, palette::kBlack.WithAlpha(0.4));
  cairo_new_path(cr);
  screen(cr);
  VerticalGradient(cr, 3, 36, palette::kWhite, Rgba::Hex(0xD9E6F7));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 21, 11);
  cairo_line_to(cr, 34, 19.5);
  cairo_line_to(cr, 21, 28);
  cairo_close_path(cr);
  SetColour(cr, Rgba::Hex(0xE23B4A));
  // The stroke in the fill's colour adds 1.5 all round and gives the triangle rounded corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  out.Emit("Images/common/video", c);
}

// One gold coin seen from slightly above, its top face at (cx, cy).
void CoinLayer(cairo_t* cr, double cx, double cy, double rx, double ry, double thickness) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy + thickness);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  // The rectangle links the lower ellipse to the top face, and together they form the coin's side;
  // the top painted next covers the upper part.
  cairo_rectangle(cr, cx - rx, cy, 2 * rx, thickness);
  SetColour(cr, Rgba::Hex(0xB07C18));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  // Undone before the stroke, since cairo applies the current scale to the line width and the
  // outline would come out thicker at the sides than at the top.
  cairo_restore(cr);
  VerticalGradient(cr, cy - ry, cy + ry, palette::kGoldLight, palette::kGold);
  cairo_fill_preserve(cr);
  SetColour(cr, Rgba::Hex(0x9C6E14));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx * 0.62, ry * 0.62);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColour(cr, Rgba::Hex(0xC99A2E).WithAlpha(0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Pile(cairo_t* cr, double cx, double base, int coins) {
  const double rx = 13, ry = 5, step = 5;
  // Coins go from the bottom up, as each one covers part of the one below. With base 50 and six
  // coins the top faces lie at y 50, 45 and on up to 25.
  for (int i = 0; i < coins; ++i) CoinLayer(cr, cx, base - i * step, rx, ry, 4);
}

void PaintCoinStack(ArtOutput& out) {
  Canvas c(78, 66);
  cairo_t* cr = c.cr();
  auto shadow = [](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, 39, 58);
    cairo_scale(k, 34, 6);
    Circle(k, 0, 0, 1);
    cairo_restore(k);
  };
  SoftShadow(c, shadow, 0, 0, 4, palette::kBlack.WithAlpha(0.45));
  Pile(cr, 24, 50, 6);
  Pile(cr, 54, 52, 4);
  // The front pile comes last because it overlaps the two behind it: it spans x 26 to 52, they 11
  // to 37 and 41 to 67.
  Pile(cr, 39, 56, 3);
  // A sparkle on the tallest pile.
  cairo_new_path(cr);
  Star(cr, 30, 22, 5, 1.2);
  SetColour(cr, palette::kWhite.WithAlpha(0.9));
  cairo_fill(cr);
  out.Emit("Images/common/coin_stack", c);
}

}  // namespace

// Each painter has a canvas of its own, so no drawing state passes between them. None draws text,
// so the font set has no name here.
void PaintIcons(ArtOutput& out, const FontSet&) {
  PaintOption(out);
  PaintRank(out);
  PaintFree(out);
  PaintClose(out);
  PaintStar(out);
  PaintVideo(out);
  PaintCoinStack(out);
}

}  // namespace artgen
