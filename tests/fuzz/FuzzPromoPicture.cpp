// The promotion picture decoder on any bytes, whole and by rows: it must never crash, a picture
// larger than the limits is refused from its header, and a picture it gives has exactly its
// pixels, by rows each row once, after its size.
#include <cstdint>
#include <cstdlib>

#include "PngJpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cardorin;
  // Small limits, so that a header over them is met often and a picture under them is cheap.
  constexpr ImageLimits kLimits{256, 128 * 128};
  PngJpegCodec codec(nullptr, kLimits);
  const Bytes bytes(data, data + size);

  // Rows asked shrunk by 2, as a banner smaller than its picture asks for them.
  struct Counted final : ImageRows {
    int Shrink(int w, int h) override {
      if (w <= 0 || h <= 0 || w > kLimits.maxSide || h > kLimits.maxSide ||
          static_cast<long long>(w) * h > kLimits.maxPixels)
        std::abort();
      return 2;
    }
    void Start(int w, int h) override {
      if (started || w <= 0 || h <= 0 || w > kLimits.maxSide || h > kLimits.maxSide) std::abort();
      started = true, height = h;
    }
    void Row(const uint8_t*) override {
      if (!started || ++rows > height) std::abort();
    }
    bool started = false;
    int height = 0, rows = 0;
  } counted;
  if (codec.DecodeRows(bytes, counted) && counted.rows != counted.height) std::abort();

  const std::optional<RgbaImage> image = codec.Decode(bytes);
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > kLimits.maxSide ||
      image->height > kLimits.maxSide ||
      static_cast<long long>(image->width) * image->height > kLimits.maxPixels)
    std::abort();
  if (image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) std::abort();
  return 0;
}
