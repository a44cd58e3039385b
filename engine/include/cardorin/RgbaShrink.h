#pragma once
// Shrinking and resizing pictures. Colours are weighted by their alpha, so see-through pixels
// lend an edge no colour.
#include "cardorin/ImageCodec.h"

namespace cardorin {

// Shrinks a picture by a whole factor, each output pixel the mean of the block of input pixels
// it covers (blocks at the right and bottom edges may be smaller).
RgbaImage ShrinkRgba(const RgbaImage& image, int factor);

// The picture at `width` x `height` pixels (each at least 1): a tent filter as wide as an output
// pixel's share of the input when shrinking, bilinear when growing.
RgbaImage ResizeRgba(const RgbaImage& image, int width, int height);

}  // namespace cardorin
