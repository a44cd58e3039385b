/*
 * Turns strings into cairo paths and paints them with one shared routine, stroke below and fill on
 * top. A straight line is measured, shrunk if need be and added as one path; an arc is gathered
 * letter by letter under a turned coordinate system and painted as a whole. Both drawing functions
 * clear the current path first, because painting covers whatever path the context holds.
 */
#include "Text.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace artgen {
namespace {

void Paint(cairo_t* cr, const TextStyle& style) {
  if (style.outlineWidth > 0 && style.outline.a > 0) {
    SetColour(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path alive for the fill, which then hides the inner half of the stroke.
    cairo_stroke_preserve(cr);
  }
  if (style.fillPattern) {
    cairo_set_source(cr, style.fillPattern);
  } else {
    SetColour(cr, style.fill);
  }
  cairo_fill(cr);
}

// Advance of each letter (with tracking) at the current font, and their sum.
std::vector<double> Advances(cairo_t* cr, const std::string& text, double tracking, double& total) {
  std::vector<double> advances;
  total = 0;
  for (char c : text) {
    const char letter[2] = {c, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter, &e);
    advances.push_back(e.x_advance + tracking);
    total += advances.back();
  }
  // No gap follows the last letter: three advances of 10 with tracking 2 sum to 36, less 2 gives
  // 34.
  if (!advances.empty()) total -= tracking;
  return advances;
}

}  // namespace

double CentredTextPath(cairo_t* cr, const TextStyle& style, const std::string& text, double cx,
                       double cy, double maxWidth) {
  cairo_set_font_face(cr, style.face);
  double size = style.size;
  cairo_text_extents_t e;
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &e);
    // The floor is tested before shrinking, so 4.1 still drops to 3.895 and the line may stay too
    // wide.
    if (maxWidth <= 0 || e.width <= maxWidth || size <= 4) break;
    size *= 0.95;
  }
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, text.c_str());
  return size;
}

void CentredText(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy,
                 double maxWidth) {
  cairo_new_path(cr);
  CentredTextPath(cr, style, text, cx, cy, maxWidth);
  Paint(cr, style);
}

void ArcText(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy,
             double radius, bool smile) {
  cairo_set_font_face(cr, style.face);
  cairo_set_font_size(cr, style.size);
  double total = 0;
  const std::vector<double> advances = Advances(cr, text, style.tracking, total);
  cairo_new_path(cr);
  double s = -total / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double mid = s + (advances[i] - style.tracking) / 2;
    // Cairo's y grows downwards, so pi/2 is the lowest point of the circle; the angle falls from
    // there to keep a smile reading left to right.
    const double theta =
        smile ? std::numbers::pi / 2 - mid / radius : -std::numbers::pi / 2 + mid / radius;
    cairo_save(cr);
    cairo_translate(cr, cx + radius * std::cos(theta), cy + radius * std::sin(theta));
    cairo_rotate(cr, smile ? -mid / radius : mid / radius);
    cairo_move_to(cr, -(advances[i] - style.tracking) / 2, 0);
    const char letter[2] = {text[i], 0};
    cairo_text_path(cr, letter);
    // The path is not part of the saved state, so the letter stays where it was put.
    cairo_restore(cr);
    s += advances[i];
  }
  Paint(cr, style);
}

}  // namespace artgen
