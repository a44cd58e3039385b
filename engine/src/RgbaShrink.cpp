#include "cardorin/RgbaShrink.h"

#include <algorithm>
#include <cstdint>

namespace cardorin {

RgbaImage ShrinkRgba(const RgbaImage& image, int factor) {
  if (factor <= 1 || image.width <= 0 || image.height <= 0) return image;
  RgbaImage out;
  out.width = (image.width + factor - 1) / factor;
  out.height = (image.height + factor - 1) / factor;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int oy = 0; oy < out.height; ++oy) {
    const int y0 = oy * factor, y1 = std::min(image.height, y0 + factor);
    for (int ox = 0; ox < out.width; ++ox) {
      const int x0 = ox * factor, x1 = std::min(image.width, x0 + factor);
      // Colours weighted by their alpha, so see-through pixels lend the edge no colour.
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y) {
        const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          r += uint64_t{p[0]} * p[3];
          g += uint64_t{p[1]} * p[3];
          b += uint64_t{p[2]} * p[3];
          a += p[3];
        }
      }
      const uint64_t count = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
      uint8_t* q = out.rgba.data() + (static_cast<size_t>(oy) * out.width + ox) * 4;
      q[0] = static_cast<uint8_t>(a ? (r + a / 2) / a : 0);
      q[1] = static_cast<uint8_t>(a ? (g + a / 2) / a : 0);
      q[2] = static_cast<uint8_t>(a ? (b + a / 2) / a : 0);
      q[3] = static_cast<uint8_t>((a + count / 2) / count);
    }
  }
  return out;
}

}  // namespace cardorin
