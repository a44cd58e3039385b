#pragma once
// Shrinks a picture by a whole factor, each output pixel the alpha-weighted mean of the block
// of input pixels it covers (blocks at the right and bottom edges may be smaller).
#include "cardorin/ImageCodec.h"

namespace cardorin {

RgbaImage ShrinkRgba(const RgbaImage& image, int factor);

}  // namespace cardorin
