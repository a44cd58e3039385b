#pragma once
// Shrinking and resizing pictures. Colours are weighted by their alpha, so see-through pixels
// lend an edge no colour.
#include <algorithm>
#include <deque>
#include <vector>

#include "cardorin/ImageCodec.h"

namespace cardorin {

// Shrinks a picture by a whole factor, each output pixel the mean of the block of input pixels
// it covers (blocks at the right and bottom edges may be smaller).
RgbaImage ShrinkRgba(const RgbaImage& image, int factor);

// The picture at `width` x `height` pixels (each at least 1): a tent filter as wide as an output
// pixel's share of the input when shrinking, bilinear when growing.
RgbaImage ResizeRgba(const RgbaImage& image, int width, int height);

// Resizes as ResizeRgba does, taking the picture's rows as they are decoded: it holds the output
// and the few output rows still taking input, never the whole input.
class RowResizer final : public ImageRows {
 public:
  RowResizer(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}
  int Shrink(int, int) override { return 1; }
  void Start(int width, int height) override;
  void Row(const uint8_t* rgba) override;
  // The picture, once every row is in.
  RgbaImage Take() { return std::move(out_); }

  // The input pixels one output pixel along a side takes, with their weights (summing to 1).
  struct Taps {
    int first = 0;
    std::vector<float> weights;
    int last() const { return first + static_cast<int>(weights.size()) - 1; }
  };

 private:
  void Close();

  int width_, height_;
  int fromWidth_ = 0, next_ = 0;  // the input's width, and its next row
  std::vector<Taps> columns_, rows_;
  std::vector<float> across_;            // an input row resampled across, premultiplied
  std::deque<std::vector<float>> open_;  // the output rows still taking input rows, in order
  int firstOpen_ = 0;                    // the output row open_ starts at
  RgbaImage out_;
};

}  // namespace cardorin
