/*
 * Turns encoded picture bytes into a sprite holding just the pixels the banner covers, and on
 * request into a second encoding for the cache. The decoder drives a row sink in a fixed order:
 * Shrink settles the drawn size, Start builds the resizer and encoder, Row feeds both, and Take
 * collects the results once the last row is in. A codec that cannot decode by rows is served by
 * decoding the whole picture and feeding its rows through the same sink.
 */
#include "BannerPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "cardorin/RgbaShrink.h"

namespace cardorin {
namespace {

// Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
bool Opaque(const RgbaImage& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255) return false;
  return true;
}

// Takes the rows as they are decoded: resized on the way and, for the cache, encoded as they
// pass. Without an encoder a JPEG may be decoded shrunk, to no fewer pixels than it is drawn at.
class BannerRows final : public ImageRows {
 public:
  BannerRows(ImageCodec& images, BannerTarget target, CacheForm form)
      : images_(images), target_(target), form_(form) {}

  int Shrink(int width, int height) override {
    width_ = width, height_ = height;
    drawn_ = DrawnPixels(width, height, target_);
    // The cache copy is encoded at the picture's own size, so decoding must not shrink it.
    if (form_ != CacheForm::None) return 1;
    auto shrunk = [](int n, int factor) { return (n + factor - 1) / factor; };
    int factor = 1;
    // Doubles the factor while both sides, rounded up, still cover the drawn size. For 4000 x 3000
    // drawn at 900 x 675, factor 4 gives 1000 x 750 and is kept; 8 would give 500 x 375, so the
    // result is 4.
    while (factor < 8 && shrunk(width, factor * 2) >= drawn_[0] &&
           shrunk(height, factor * 2) >= drawn_[1])
      factor *= 2;
    return factor;
  }
  void Start(int width, int height) override {
    // Relies on drawn_, which Shrink has set. The size passed here may be the shrunk one.
    resizer_.emplace(drawn_[0], drawn_[1]);
    resizer_->Start(width, height);
    if (form_ == CacheForm::Png) encoder_ = images_.StartPng(width, height);
    if (form_ == CacheForm::Jpeg) encoder_ = images_.StartJpeg(width, height);
  }
  void Row(const uint8_t* rgba) override {
    if (encoder_) encoder_->Row(rgba);
    resizer_->Row(rgba);
  }

  // Once every row is in.
  BannerPicture Take() {
    BannerPicture out;
    out.sprite = std::make_shared<Sprite>();
    // The size given to Shrink, not the one given to Start: layout uses the full size even when
    // decoding was shrunk.
    out.sprite->width = width_;
    out.sprite->height = height_;
    auto pixels = std::make_shared<RgbaImage>(resizer_->Take());
    out.sprite->opaque = Opaque(*pixels);
    out.sprite->pixels = std::move(pixels);
    if (encoder_) out.encoded = encoder_->Finish();
    return out;
  }

 private:
  ImageCodec& images_;
  BannerTarget target_;
  CacheForm form_;
  int width_ = 0, height_ = 0;
  std::array<int, 2> drawn_{1, 1};
  std::optional<RowResizer> resizer_;
  std::unique_ptr<RowEncoder> encoder_;
};

}  // namespace

float BannerScale(int width, int height, Vec2 screen) {
  // For a 2200 x 1100 picture on a 1000 x 2000 screen, fit is max(2.42, 0.605) = 2.42, so it is
  // drawn about 909 wide. A fit of 1 or less gives scale 1: small pictures are not enlarged.
  const float fit = std::max(width * 1.1f / screen.x, height * 1.1f / screen.y);
  return fit > 1 ? 1 / fit : 1;
}

std::array<int, 2> DrawnPixels(int width, int height, BannerTarget target) {
  const float scale = BannerScale(width, height, target.screen) * target.pixelsPerUnit;
  const auto side = [scale](int n) {
    // A very thin picture could round to 0; the floor of 1 keeps the resizer's target from being
    // empty.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale)));
  };
  return {side(width), side(height)};
}

BannerPicture MakeBannerPicture(ImageCodec& images, const Bytes& bytes, BannerTarget target,
                                CacheForm form) {
  if (form != CacheForm::None && !images.DecodesByRows()) {
    // The codec holds the whole picture anyway: it is encoded from that, not from a second
    // copy gathered row by row.
    const std::optional<RgbaImage> whole = images.Decode(bytes);
    if (!whole) return {};
    // CacheForm::None keeps the sink from starting a row encoder, as the encoding is made from the
    // whole picture below. Shrink is called for the sizes it records; its factor is ignored
    // because the rows are already decoded.
    BannerRows rows(images, target, CacheForm::None);
    rows.Shrink(whole->width, whole->height);
    rows.Start(whole->width, whole->height);
    for (int y = 0; y < whole->height; ++y)
      rows.Row(whole->rgba.data() + static_cast<size_t>(y) * whole->width * 4);
    BannerPicture out = rows.Take();
    out.encoded = form == CacheForm::Png ? images.EncodePng(*whole) : images.EncodeJpeg(*whole);
    return out;
  }
  BannerRows rows(images, target, form);
  if (!images.DecodeRows(bytes, rows)) return {};
  return rows.Take();
}

std::shared_ptr<Sprite> PictureFromCache(FileSystem& files, ImageCodec& images,
                                         const std::string& path, BannerTarget target) {
  const std::optional<Bytes> bytes = files.ReadAllBytes(path);
  return bytes ? MakeBannerPicture(images, *bytes, target).sprite : nullptr;
}

}  // namespace cardorin
