/*
 * Adds outlines for the caller to fill or stroke, and sets gradient sources. Each outline opens
 * its own sub-path, so no stray line joins it to the previous one and several can share one fill.
 * Earlier outlines stay in the path until the caller clears or paints them.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Rgba.h"

namespace artgen {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Half the shorter side is the limit: 40 by 20 with radius 16 gets 10, a pill.
  const double r = std::min({radius, w / 2, h / 2});
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  // cairo_arc first draws a line from the current point, which makes the straight sides.
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void RingSector(cairo_t* cr, double cx, double cy, double inner, double outer, double from,
                double to) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, outer, from, to);
  // Going back along the inner arc leaves the hole outside the outline.
  cairo_arc_negative(cr, cx, cy, inner, to, from);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(p, 0, top);
  AddStop(p, 1, bottom);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern.
  cairo_pattern_destroy(p);
}

}  // namespace artgen
