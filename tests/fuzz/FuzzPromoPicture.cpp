// The promotion picture decoder on any bytes: it must never crash, a picture larger than the
// limits is refused from its header, and a picture it gives has exactly its pixels.
#include <cstdint>
#include <cstdlib>

#include "PngJpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cardorin;
  // Small limits, so that a header over them is met often and a picture under them is cheap.
  constexpr ImageLimits kLimits{256, 128 * 128};
  PngJpegCodec codec(nullptr, kLimits);
  const std::optional<RgbaImage> image = codec.Decode(Bytes(data, data + size));
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > kLimits.maxSide ||
      image->height > kLimits.maxSide ||
      static_cast<long long>(image->width) * image->height > kLimits.maxPixels)
    std::abort();
  if (image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) std::abort();
  return 0;
}
