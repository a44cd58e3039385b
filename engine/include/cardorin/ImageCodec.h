#pragma once
#include <cstdint>
#include <memory>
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

// Takes a picture's rows as they are decoded, from the top, so that no whole picture need be
// held: a large one can be resized or encoded again as it passes.
class ImageRows {
 public:
  virtual ~ImageRows() = default;
  // The picture's own size, read from its header before any pixel: the largest factor (1, 2, 4
  // or 8) the rows may come shrunk by, where the codec can decode them so (JPEG); 0 stops.
  virtual int Shrink(int width, int height) = 0;
  // The size the rows come at: the picture's own or, shrunk, each side divided and rounded up.
  virtual void Start(int width, int height) = 0;
  // The next row, `width` RGBA pixels.
  virtual void Row(const uint8_t* rgba) = 0;
};

// Takes a picture's rows, from the top, and makes its file of them.
class RowEncoder {
 public:
  virtual ~RowEncoder() = default;
  virtual void Row(const uint8_t* rgba) = 0;
  // The file, once every row is in; none when the encoder failed.
  virtual std::optional<Bytes> Finish() = 0;
};

// PNG and JPEG decoding and encoding.
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  virtual std::optional<RgbaImage> Decode(const Bytes& bytes) = 0;
  virtual std::optional<Bytes> EncodePng(const RgbaImage& image) = 0;
  virtual std::optional<Bytes> EncodeJpeg(const RgbaImage& image) = 0;

  // Decodes into `rows` as it goes; false, with the same log line as Decode, for what Decode
  // refuses, and when `rows` stops it (its rows then are not all there). Here the picture is
  // decoded whole first; a codec that can decode by rows does so instead.
  virtual bool DecodeRows(const Bytes& bytes, ImageRows& rows);
  // Encoders of a `width` x `height` picture given row by row; here they hold it whole.
  virtual std::unique_ptr<RowEncoder> StartPng(int width, int height);
  virtual std::unique_ptr<RowEncoder> StartJpeg(int width, int height);
  // Whether DecodeRows decodes by rows rather than whole first.
  virtual bool DecodesByRows() const { return false; }
};

}  // namespace cardorin
