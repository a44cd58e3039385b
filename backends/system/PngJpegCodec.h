#pragma once
// PNG and JPEG with libpng and libjpeg. A picture larger in pixels than the limits is refused
// from its header, before any pixel memory is taken; a broken file is refused, never trusted.
#include "cardorin/ImageCodec.h"

namespace cardorin {

class Log;

class PngJpegCodec : public ImageCodec {
 public:
  explicit PngJpegCodec(Log* log, ImageLimits limits = {}) : log_(log), limits_(limits) {}

  std::optional<RgbaImage> Decode(const Bytes& bytes) override;
  std::optional<Bytes> EncodePng(const RgbaImage& image) override;
  // At quality 75, the usual default; alpha is dropped.
  std::optional<Bytes> EncodeJpeg(const RgbaImage& image) override;

  // Rows of PNG come as libpng reads them (an interlaced one decoded whole), of JPEG as libjpeg
  // decodes them, shrunk by the factor asked where it can.
  bool DecodeRows(const Bytes& bytes, ImageRows& rows) override;
  std::unique_ptr<RowEncoder> StartPng(int width, int height) override;
  std::unique_ptr<RowEncoder> StartJpeg(int width, int height) override;
  bool DecodesByRows() const override { return true; }

  static constexpr int kJpegQuality = 75;

 private:
  bool Fits(int width, int height) const;
  std::optional<RgbaImage> DecodePng(const Bytes& bytes);
  std::optional<RgbaImage> DecodeJpeg(const Bytes& bytes);
  bool DecodePngRows(const Bytes& bytes, ImageRows& rows);
  bool DecodeJpegRows(const Bytes& bytes, ImageRows& rows);
  void Refuse(const std::string& why);

  Log* log_;
  ImageLimits limits_;
};

}  // namespace cardorin
