/*
 * Supplies row-by-row decoding and encoding on top of a codec's whole-picture calls. DecodeRows
 * decodes everything and then hands out the rows, while StartPng and StartJpeg return an encoder
 * that gathers rows and encodes them in Finish. Either way the full picture is held in memory.
 */
#include "cardorin/ImageCodec.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace cardorin {
namespace {

// Gathers the rows into a whole picture and encodes that.
class WholeEncoder final : public RowEncoder {
 public:
  WholeEncoder(int width, int height, std::function<std::optional<Bytes>(const RgbaImage&)> encode)
      : encode_(std::move(encode)) {
    image_.width = width;
    image_.height = height;
    // A negative size counts as zero here, since converting it to size_t would ask for a huge
    // buffer.
    image_.rgba.reserve(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4);
  }
  void Row(const uint8_t* rgba) override {
    // The caller must supply width * 4 bytes for each row, from the top row of the picture on.
    image_.rgba.insert(image_.rgba.end(), rgba, rgba + static_cast<size_t>(image_.width) * 4);
  }
  std::optional<Bytes> Finish() override { return encode_(image_); }

 private:
  RgbaImage image_;
  std::function<std::optional<Bytes>(const RgbaImage&)> encode_;
};

}  // namespace

bool ImageCodec::DecodeRows(const Bytes& bytes, ImageRows& rows) {
  const std::optional<RgbaImage> image = Decode(bytes);
  // A zero from Shrink turns the picture down before Start or Row is called.
  if (!image || rows.Shrink(image->width, image->height) == 0) return false;
  rows.Start(image->width, image->height);
  for (int y = 0; y < image->height; ++y)
    rows.Row(image->rgba.data() + static_cast<size_t>(y) * image->width * 4);
  return true;
}

std::unique_ptr<RowEncoder> ImageCodec::StartPng(int width, int height) {
  // The encoder keeps a pointer to this codec, which must live until Finish has run.
  return std::make_unique<WholeEncoder>(width, height,
                                        [this](const RgbaImage& i) { return EncodePng(i); });
}

std::unique_ptr<RowEncoder> ImageCodec::StartJpeg(int width, int height) {
  return std::make_unique<WholeEncoder>(width, height,
                                        [this](const RgbaImage& i) { return EncodeJpeg(i); });
}

}  // namespace cardorin
