#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "cardorin/FileSystem.h"

namespace cardorin {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// The largest picture a codec decodes; a larger one is refused from its header.
struct ImageLimits {
  int maxSide = 8192;
  long long maxPixels = 4096LL * 4096;
};

// PNG and JPEG decoding and encoding.
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  virtual std::optional<RgbaImage> Decode(const Bytes& bytes) = 0;
  virtual std::optional<Bytes> EncodePng(const RgbaImage& image) = 0;
  virtual std::optional<Bytes> EncodeJpeg(const RgbaImage& image) = 0;
};

}  // namespace cardorin
