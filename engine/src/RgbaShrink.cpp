/*
 * Scales RGBA images in two ways: ShrinkRgba averages whole blocks by an integer factor, while
 * ResizeRgba feeds a RowResizer that filters to a chosen size. RowResizer takes one input row at a
 * time, top to bottom, after Start and before Take, and holds only the output rows still being
 * summed. Both ways weigh colour by alpha and divide it out at the end, so the colour of clear
 * pixels does not bleed into visible ones.
 */
#include "cardorin/RgbaShrink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cardorin {
namespace {

using Taps = RowResizer::Taps;

// Builds the input pixels and weights for each output pixel, using a triangle centred on the
// output pixel's place in the input. From 4 to 2, the ratio and radius are 2 and output 0 has
// centre 0.5, so inputs 0, 1 and 2 weigh 0.75, 0.75 and 0.25 before they are divided by their sum,
// 1.75. Both sizes must be at least 1.
std::vector<Taps> TapsFor(int from, int to) {
  const double ratio = static_cast<double>(from) / to;
  // When enlarging, a radius of 1 blends neighbouring pixels; when reducing, it grows with the
  // ratio so that no input pixel is skipped.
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
    // Dividing by the sum makes the weights add up to 1 even where the image edge cuts the
    // triangle short, so edges do not darken.
    for (float& w : t.weights) w = static_cast<float>(w / sum);
  }
  return taps;
}

// Clamping matters because rounding in the float sums can end just outside 0 to 255, which the
// cast would wrap round.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

RgbaImage ShrinkRgba(const RgbaImage& image, int factor) {
  if (factor <= 1 || image.width <= 0 || image.height <= 0) return image;
  RgbaImage out;
  // Sizes round up so that no input is lost: a width of 5 with factor 2 gives 3 columns, the last
  // averaging a single input column.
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
      // Adding half the divisor rounds to nearest, and a fully clear block becomes 0 instead of
      // dividing by zero. For an opaque red pixel beside a clear one, r is 65025 and a is 255, so
      // red stays 255 while alpha becomes (255 + 1) / 2 = 128.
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
  RowResizer resizer(width, height);
  resizer.Start(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    resizer.Row(image.rgba.data() + static_cast<size_t>(y) * image.width * 4);
  return resizer.Take();
}

void RowResizer::Start(int width, int height) {
  fromWidth_ = std::max(1, width);
  columns_ = TapsFor(fromWidth_, width_);
  rows_ = TapsFor(std::max(1, height), height_);
  across_.assign(static_cast<size_t>(width_) * 4, 0.0f);
  // Dropping the open rows and both counters lets one resizer take a new image after an earlier
  // one.
  open_.clear();
  firstOpen_ = next_ = 0;
  out_ = {width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
}

// Each input row is resampled across into premultiplied colour, then added with its weight to
// every output row that takes it; an output row is written out once its last input row is in.
void RowResizer::Row(const uint8_t* rgba) {
  // Does nothing before Start, and ignores rows that arrive after the last output row was written.
  if (columns_.empty() || firstOpen_ >= height_) return;
  for (int ox = 0; ox < width_; ++ox) {
    const Taps& tx = columns_[static_cast<size_t>(ox)];
    float r = 0, g = 0, b = 0, a = 0;
    const uint8_t* p = rgba + static_cast<size_t>(tx.first) * 4;
    for (size_t k = 0; k < tx.weights.size(); ++k, p += 4) {
      const float wa = tx.weights[k] * p[3];
      r += wa * p[0], g += wa * p[1], b += wa * p[2], a += wa;
    }
    float* c = across_.data() + static_cast<size_t>(ox) * 4;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
  }
  const int y = next_++;
  // open_[i] holds the partial sum of output row firstOpen_ + i. Rows open in order as soon as
  // their first input row arrives, and one input row may open several when enlarging.
  while (firstOpen_ + static_cast<int>(open_.size()) < height_ &&
         rows_[static_cast<size_t>(firstOpen_) + open_.size()].first <= y)
    open_.emplace_back(across_.size(), 0.0f);
  for (size_t i = 0; i < open_.size(); ++i) {
    const Taps& ty = rows_[static_cast<size_t>(firstOpen_) + i];
    if (y > ty.last()) continue;
    const float w = ty.weights[static_cast<size_t>(y - ty.first)];
    for (size_t k = 0; k < across_.size(); ++k) open_[i][k] += w * across_[k];
  }
  while (!open_.empty() && rows_[static_cast<size_t>(firstOpen_)].last() <= y) Close();
}

// Writes out the first open output row.
void RowResizer::Close() {
  const std::vector<float>& row = open_.front();
  uint8_t* q = out_.rgba.data() + static_cast<size_t>(firstOpen_) * width_ * 4;
  for (int ox = 0; ox < width_; ++ox, q += 4) {
    const float* c = row.data() + static_cast<size_t>(ox) * 4;
    const float a = c[3];
    // Dividing by the summed alpha turns premultiplied colour back into plain colour; a pixel
    // without alpha becomes clear black.
    q[0] = a > 0 ? Byte(c[0] / a) : 0;
    q[1] = a > 0 ? Byte(c[1] / a) : 0;
    q[2] = a > 0 ? Byte(c[2] / a) : 0;
    q[3] = Byte(a);
  }
  // The row is removed only after its last read, since `row` refers to the front entry. The
  // counter moves with it so that open_[0] still matches firstOpen_.
  open_.pop_front();
  ++firstOpen_;
}

}  // namespace cardorin
