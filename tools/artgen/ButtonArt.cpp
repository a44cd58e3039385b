// Buttons: the stretchable raised ones (blue, gray, the on/off switch faces) and the round
// deal buttons. A raised button is a glossy face over a darker lip, on a soft shadow; the
// rounded corners and the lip stay inside the recorded borders.
#include <string>

#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"

namespace artgen {
namespace {

// PaintButtons fills this by position, so the order of the fields matters.
struct RaisedLook {
  int width, height;
  double radius;
  double lip;
  Rgba top, bottom;  // the face's gradient
  Rgba lipColour;
  Rgba outline;
};

constexpr double kMargin = 2;

// Paints from back to front: shadow, lip, face, gloss, outline. The lip is the full body, and the
// face covers all but its lowest `lip` pixels. For the 96 by 76 blue button the body is 92 by 70
// and the face 64 high. The body leaves 2 pixels free at the top and sides but 4 below, where the
// shadow falls.
void PaintRaised(const Canvas& c, const RaisedLook& k) {
  const double w = k.width - 2 * kMargin, h = k.height - 2 * kMargin - 2;
  auto body = [&](cairo_t* cr) { RoundedRect(cr, kMargin, kMargin, w, h, k.radius); };
  SoftShadow(c, body, 0, 2, 4, palette::kBlack.WithAlpha(0.45));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  body(cr);
  SetColour(cr, k.lipColour);
  cairo_fill(cr);
  const double faceH = h - k.lip;
  cairo_new_path(cr);
  RoundedRect(cr, kMargin, kMargin, w, faceH, k.radius);
  VerticalGradient(cr, kMargin, kMargin + faceH, k.top, k.bottom);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The gloss covers the upper 55% of the face. Its radius shrinks by the same 1.5 as its inset,
  // which keeps its corners parallel to the face's.
  RoundedRect(cr, kMargin + 1.5, kMargin + 1.5, w - 3, faceH * 0.55, k.radius - 1.5);
  VerticalGradient(cr, kMargin, kMargin + faceH * 0.55, palette::kWhite.WithAlpha(0.32),
                   palette::kWhite.WithAlpha(0.04));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The half-pixel inset puts the 1-pixel line exactly on whole pixels, so straight edges stay
  // sharp.
  RoundedRect(cr, kMargin + 0.5, kMargin + 0.5, w - 1, h - 1, k.radius - 0.5);
  SetColour(cr, k.outline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The second border is larger to take in the lip as well. Blue gives 2 + 16 + 3 = 21 and 21 + 6 +
// 3 = 30, leaving 54 by 25 pixels to stretch. A new look must be big enough to leave such a
// middle.
Borders RaisedBorders(const RaisedLook& k) {
  const int side = static_cast<int>(kMargin + k.radius + 3);
  return {side, static_cast<int>(side + k.lip + 3), side, side};
}

void EmitRaised(ArtOutput& out, const std::string& path, const RaisedLook& look) {
  Canvas c(look.width, look.height);
  PaintRaised(c, look);
  out.Emit(path, c, RaisedBorders(look));
}

struct RoundLook {
  Rgba top, bottom, lip;
};

// The face is centred at y 57 and the lip disc 5 lower, so the lip ends at 57 + 5 + 52 = 114 and
// leaves 6 pixels of the canvas for the shadow.
void PaintRound(ArtOutput& out, const std::string& path, const RoundLook& k) {
  const double cx = 60, cy = 57, r = 52, lip = 5;
  Canvas c(120, 120);
  auto disc = [&](cairo_t* cr) { Circle(cr, cx, cy + lip, r); };
  SoftShadow(c, disc, 0, 2, 5, palette::kBlack.WithAlpha(0.5));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  disc(cr);
  SetColour(cr, k.lip);
  cairo_fill(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  VerticalGradient(cr, cy - r, cy + r, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The face is 4 pixels smaller than the gold disc, which leaves a gold rim.
  Circle(cr, cx, cy, r - 4);
  // The gradient starts up and to the left of the centre, so the light seems to come from there.
  // Its small start circle must stay inside the outer one for the colours to spread over the whole
  // face.
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - 14, cy - 18, 6, cx, cy, r - 4);
  AddStop(face, 0, k.top);
  AddStop(face, 1, k.bottom);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this drops ours.
  cairo_pattern_destroy(face);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r - 9);
  SetColour(cr, palette::kWhite.WithAlpha(0.35));
  cairo_set_line_width(cr, 1.5);
  const double dashes[] = {6, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Emitted without borders, unlike the raised buttons, because a stretched disc would no longer
  // be round.
  out.Emit(path, c);
}

}  // namespace

void PaintButtons(ArtOutput& out, const FontSet&) {
  EmitRaised(out, "Images/common/bt_blue",
             {96, 76, 16, 6, Rgba::Hex(0x56A8FA), Rgba::Hex(0x1F6AD2), Rgba::Hex(0x13458F),
              Rgba::Hex(0x0C2F66)});
  EmitRaised(out, "Images/common/bt_gray",
             {80, 56, 12, 4, Rgba::Hex(0xBCC3CE), Rgba::Hex(0x7C8595), Rgba::Hex(0x555D6B),
              Rgba::Hex(0x373D48)});
  EmitRaised(out, "Images/common/bt_on_",
             {120, 100, 22, 8, Rgba::Hex(0xFFE890), Rgba::Hex(0xE9B43A), Rgba::Hex(0xA87A1A),
              Rgba::Hex(0x6E4E0C)});
  EmitRaised(out, "Images/common/bt_off_",
             {120, 100, 22, 8, Rgba::Hex(0xE3E6EB), Rgba::Hex(0xA8AFBA), Rgba::Hex(0x787F8B),
              Rgba::Hex(0x4F5560)});
  PaintRound(out, "Images/common/bt_circle_red",
             {Rgba::Hex(0xFF6B5E), Rgba::Hex(0xB8141F), Rgba::Hex(0x6E0A10)});
  PaintRound(out, "Images/common/bt_circle_blue",
             {Rgba::Hex(0x6CB8FF), Rgba::Hex(0x1A5FC8), Rgba::Hex(0x0E3A7A)});
}

}  // namespace artgen
