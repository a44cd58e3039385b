// The twelve chips "Images/chips/D", each denomination its own colour, its value on the inlay.
#include <cmath>
#include <numbers>
#include <string>

#include "Painters.h"
#include "Palette.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Text.h"

namespace artgen {
namespace {

constexpr int kSize = 76;
// The disc spans y 2 to 72 on a 76-pixel canvas, so 4 pixels stay free below it for the shadow and
// 2 above.
constexpr double kCx = 38, kCy = 37, kRadius = 35;

// One row of the chip table. The denomination names the output file while the label is what gets
// drawn, so 1000 is written to "Images/chips/1000" and shows "1K".
struct ChipLook {
  int denomination;
  const char* label;
  Rgba body;
  Rgba spots;  // the edge inserts and the inner ring
  Rgba ink;    // the value on the inlay
};

const ChipLook kChips[] = {
    {1, "1", Rgba::Hex(0xF1F1EE), Rgba::Hex(0x2F6BD8), Rgba::Hex(0x2456B0)},
    {5, "5", Rgba::Hex(0xD3302C), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xB32220)},
    {10, "10", Rgba::Hex(0x2F5FD0), Rgba::Hex(0xFFFFFF), Rgba::Hex(0x2149A8)},
    {25, "25", Rgba::Hex(0x2E9B4E), Rgba::Hex(0xFFFFFF), Rgba::Hex(0x1F7A3A)},
    {50, "50", Rgba::Hex(0xEE8A2A), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xC4661A)},
    {100, "100", Rgba::Hex(0x2B2B30), Rgba::Hex(0xF1D27A), Rgba::Hex(0x2B2B30)},
    {500, "500", Rgba::Hex(0x7D3FB8), Rgba::Hex(0xFFFFFF), Rgba::Hex(0x632C98)},
    {1000, "1K", Rgba::Hex(0xF0C632), Rgba::Hex(0x6A4A0C), Rgba::Hex(0x8A6410)},
    {2000, "2K", Rgba::Hex(0xE45E9B), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xC2407C)},
    {5000, "5K", Rgba::Hex(0x8A3B24), Rgba::Hex(0xF3DDB0), Rgba::Hex(0x7A2F1A)},
    {10000, "10K", Rgba::Hex(0x1CB0C4), Rgba::Hex(0xFFFFFF), Rgba::Hex(0x11879A)},
    {25000, "25K", Rgba::Hex(0x16224A), Rgba::Hex(0xE8C35A), Rgba::Hex(0x16224A)},
};

void ChipDisc(cairo_t* cr) {
  Circle(cr, kCx, kCy, kRadius);
}

void PaintBody(const Canvas& c, const ChipLook& look) {
  SoftShadow(c, ChipDisc, 0, 1.5, 3, palette::kBlack.WithAlpha(0.5));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  ChipDisc(cr);
  // The inner circle is off centre, at (28, 25), so the light shade sits at the upper left and
  // darkens towards the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(kCx - 10, kCy - 12, 4, kCx, kCy, kRadius);
  AddStop(p, 0, look.body.Shade(0.18));
  AddStop(p, 1, look.body.Shade(-0.12));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this drops the one from the create call.
  cairo_pattern_destroy(p);
}

// Six inserts round the edge, the usual marking of a casino chip.
void PaintEdgeSpots(cairo_t* cr, const ChipLook& look) {
  const double pi = std::numbers::pi;
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Angles start at the top, as cairo's y axis points down, and step by 60 degrees. Each insert
    // spans 0.4 radians, about 23 degrees, and leaves about 37 of body colour before the next.
    const double mid = -pi / 2 + i * pi / 3;
    RingSector(cr, kCx, kCy, 27.5, kRadius - 0.5, mid - 0.2, mid + 0.2);
  }
  SetColour(cr, look.spots);
  cairo_fill(cr);
  cairo_new_path(cr);
  Circle(cr, kCx, kCy, kRadius - 0.5);
  SetColour(cr, look.body.Shade(-0.45).WithAlpha(0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PaintInlay(cairo_t* cr, const FontSet& fonts, const ChipLook& look) {
  cairo_new_path(cr);
  Circle(cr, kCx, kCy, 25.5);
  SetColour(cr, look.spots.WithAlpha(0.9));
  cairo_set_line_width(cr, 1.6);
  cairo_set_dash(cr, nullptr, 0, 0);
  const double dashes[] = {3.2, 2.2};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_stroke(cr);
  // The dash pattern stays on the context, so it is cleared here; otherwise the inlay's outline
  // below would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  Circle(cr, kCx, kCy, 21.5);
  VerticalGradient(cr, kCy - 21.5, kCy + 21.5, Rgba::Hex(0xFFFDF6), Rgba::Hex(0xE9E3D2));
  cairo_fill_preserve(cr);
  SetColour(cr, look.body.Shade(-0.3).WithAlpha(0.6));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const std::string label = look.label;
  // "100", "500", "10K" and "25K" have three characters and take the condensed face; "1K" keeps
  // the bold one.
  TextStyle style{.face = label.size() >= 3 ? fonts.condensed() : fonts.bold(), .size = 22};
  style.fill = look.ink;
  CentredText(cr, style, label, kCx, kCy, 32);
}

void PaintGloss(cairo_t* cr) {
  cairo_new_path(cr);
  ChipDisc(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kCy - kRadius, 0, kCy + kRadius);
  AddStop(p, 0, palette::kWhite.WithAlpha(0.22));
  // The fade ends half way down, at y 37; below that the last stop carries on, fully transparent.
  AddStop(p, 0.5, palette::kWhite.WithAlpha(0));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void PaintChips(ArtOutput& out, const FontSet& fonts) {
  for (const ChipLook& look : kChips) {
    Canvas c(kSize, kSize);
    PaintBody(c, look);
    PaintEdgeSpots(c.cr(), look);
    PaintInlay(c.cr(), fonts, look);
    PaintGloss(c.cr());
    out.Emit("Images/chips/" + std::to_string(look.denomination), c);
  }
}

}  // namespace artgen
