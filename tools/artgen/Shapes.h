#pragma once
// Closed paths the pictures are built from. Each adds a new sub-path to the context.
#include <cairo.h>

namespace artgen {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
// A five-pointed star, one point straight up.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner);
// The part of a ring between two angles (radians, clockwise from +x on screen).
void RingSector(cairo_t* cr, double cx, double cy, double inner, double outer, double from,
                double to);

// A vertical linear gradient between two colours over [y0, y1], set as the source.
struct Rgba;
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

}  // namespace artgen
