#pragma once
// The pattern on the back of every card: a navy field with a gold lattice, a gold rim and a
// spade medallion. Shared by the card back and the deck on the table.
#include <cairo.h>

namespace artgen {

// Fills the rectangle (x, y, w, h) with the back's pattern, the medallion at its centre.
void BackDesign(cairo_t* cr, double x, double y, double w, double h);

}  // namespace artgen
