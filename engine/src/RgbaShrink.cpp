#include "cardorin/RgbaShrink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cardorin {
namespace {

// The input pixels one output pixel along a side takes, with their weights (summing to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> TapsFor(int from, int to) {
  const double ratio = static_cast<double>(from) / to;
  const double radius = std::max(1.0, ratio);
  std::vector<Taps> taps(static_cast<size_t>(to));
  for (int o = 0; o < to; ++o) {
    const double centre = (o + 0.5) * ratio - 0.5;
    const int lo = std::max(0, static_cast<int>(std::floor(centre - radius)) + 1);
    const int hi = std::min(from - 1, static_cast<int>(std::ceil(centre + radius)) - 1);
    Taps& t = taps[static_cast<size_t>(o)];
    double sum = 0;
    for (int i = lo; i <= hi; ++i) {
      const double w = 1 - std::abs(i - centre) / radius;
      if (w <= 0) continue;
      if (t.weights.empty()) t.first = i;
      t.weights.resize(static_cast<size_t>(i - t.first + 1), 0.0f);
      t.weights.back() = static_cast<float>(w);
      sum += w;
    }
    if (t.weights.empty()) {  // past the edge: the nearest pixel
      t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
      t.weights = {1.0f};
      sum = 1;
    }
    for (float& w : t.weights) w = static_cast<float>(w / sum);
  }
  return taps;
}

}  // namespace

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

RgbaImage ResizeRgba(const RgbaImage& image, int width, int height) {
  if (image.width <= 0 || image.height <= 0 || width < 1 || height < 1) return image;
  if (width == image.width && height == image.height) return image;
  const std::vector<Taps> columns = TapsFor(image.width, width);
  const std::vector<Taps> rows = TapsFor(image.height, height);
  RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // One output row at a time: the input rows it takes summed into one row of premultiplied
  // colour, then that row resampled across, so no whole picture is held in between.
  std::vector<float> row(static_cast<size_t>(image.width) * 4);
  for (int oy = 0; oy < height; ++oy) {
    std::fill(row.begin(), row.end(), 0.0f);
    const Taps& ty = rows[static_cast<size_t>(oy)];
    for (size_t k = 0; k < ty.weights.size(); ++k) {
      const uint8_t* p =
          image.rgba.data() + static_cast<size_t>(ty.first + static_cast<int>(k)) * image.width * 4;
      const float w = ty.weights[k];
      for (size_t x = 0; x < static_cast<size_t>(image.width); ++x, p += 4) {
        const float a = w * p[3];
        row[x * 4] += a * p[0];
        row[x * 4 + 1] += a * p[1];
        row[x * 4 + 2] += a * p[2];
        row[x * 4 + 3] += a;
      }
    }
    uint8_t* q = out.rgba.data() + static_cast<size_t>(oy) * width * 4;
    for (int ox = 0; ox < width; ++ox, q += 4) {
      const Taps& tx = columns[static_cast<size_t>(ox)];
      float r = 0, g = 0, b = 0, a = 0;
      for (size_t k = 0; k < tx.weights.size(); ++k) {
        const float* c = row.data() + (static_cast<size_t>(tx.first) + k) * 4;
        const float w = tx.weights[k];
        r += w * c[0], g += w * c[1], b += w * c[2], a += w * c[3];
      }
      auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      q[0] = a > 0 ? byte(r / a) : 0;
      q[1] = a > 0 ? byte(g / a) : 0;
      q[2] = a > 0 ? byte(b / a) : 0;
      q[3] = byte(a);
    }
  }
  return out;
}

}  // namespace cardorin
