#pragma once
// Soft shadows and glows: a shape filled into an alpha mask, blurred, then painted in a colour.
#include <functional>

#include "Canvas.h"
#include "Rgba.h"

namespace artgen {

using ShapeFn = std::function<void(cairo_t*)>;  // adds a closed path to the context

// Paints the blurred silhouette of `shape`, moved by (dx, dy), in `colour`.
void SoftShadow(const Canvas& canvas, const ShapeFn& shape, double dx, double dy, int blur,
                Rgba colour);

// Blurs an A8 surface in place with three box passes (close to a Gaussian of that radius).
void BlurAlpha(cairo_surface_t* alpha, int radius);

}  // namespace artgen
