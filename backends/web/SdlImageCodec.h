#pragma once
// PNG and JPEG with SDL2_image (its stb decoders and encoders), for the browser build, which
// has no libpng or libjpeg. As on the desktop, a picture larger in pixels than the limits is
// refused from its header before any pixel memory is taken, and a broken file is refused.
#include "cardorin/ImageCodec.h"

namespace cardorin {

class Log;

class SdlImageCodec : public ImageCodec {
 public:
  explicit SdlImageCodec(Log* log, ImageLimits limits = {}) : log_(log), limits_(limits) {}

  std::optional<RgbaImage> Decode(const Bytes& bytes) override;
  std::optional<Bytes> EncodePng(const RgbaImage& image) override;
  std::optional<Bytes> EncodeJpeg(const RgbaImage& image) override;

  static constexpr int kJpegQuality = 75;

 private:
  void Refuse(const std::string& why);

  Log* log_;
  ImageLimits limits_;
};

}  // namespace cardorin
