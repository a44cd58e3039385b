#pragma once
// Labels drawn into the pictures: centred lines and lines bent along an arc.
#include <cairo.h>

#include <string>

#include "Rgba.h"

namespace artgen {

struct TextStyle {
  cairo_font_face_t* face = nullptr;
  double size = 20;
  Rgba fill = Rgba::Hex(0xFFFFFF);
  cairo_pattern_t* fillPattern = nullptr;  // used instead of `fill` when set
  Rgba outline{0, 0, 0, 0};
  double outlineWidth = 0;  // total stroke width; half of it shows outside the letters
  double tracking = 0;      // extra space between letters, in pixels
};

// Adds the path of `text` centred by its ink on (cx, cy). The size shrinks until the line is
// at most `maxWidth` wide (0: no limit); returns the size used.
double CentredTextPath(cairo_t* cr, const TextStyle& style, const std::string& text, double cx,
                       double cy, double maxWidth = 0);

// Draws `text` centred on (cx, cy): the outline first, then the fill over it.
void CentredText(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy,
                 double maxWidth = 0);

// Draws `text` along a circle of `radius` round (cx, cy): under the centre, letters upright and
// leaning towards it, when `smile`; over it otherwise.
void ArcText(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy,
             double radius, bool smile);

}  // namespace artgen
