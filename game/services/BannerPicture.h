#pragma once
// The promotion banner's picture, made off the frame at the pixels it covers on the screen it is
// drawn on, from its rows as they are decoded: the whole picture is never held.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "cardorin/FileSystem.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Math.h"
#include "cardorin/Resources.h"

namespace cardorin {

// The banner's scale: a picture larger than the screen (with a tenth to spare) fits into it.
float BannerScale(int width, int height, Vec2 screen);

// Where the banner is drawn: the screen in layout units and the pixels drawn per unit.
struct BannerTarget {
  Vec2 screen;
  float pixelsPerUnit = 1;
};

// The pixels a picture of `width` x `height` covers on the target, each side at least one.
std::array<int, 2> DrawnPixels(int width, int height, BannerTarget target);

// The form a downloaded picture is kept in the cache in, encoded at its own size as its rows
// pass; none for a picture read from the cache.
enum class CacheForm { None, Png, Jpeg };

struct BannerPicture {
  // The picture's own size, which lays the banner out, with its pixels resized to those it
  // covers on the target (drawn unstretched, and without blending when opaque); null, with the
  // codec's log line, when the bytes do not decode.
  std::shared_ptr<Sprite> sprite;
  std::optional<Bytes> encoded;  // for the cache; none when not asked for or not encoded
};

BannerPicture MakeBannerPicture(ImageCodec& images, const Bytes& bytes, BannerTarget target,
                                CacheForm form = CacheForm::None);

// The banner's picture made of the cached file for the target; null when it cannot be read or
// no longer decodes.
std::shared_ptr<Sprite> PictureFromCache(FileSystem& files, ImageCodec& images,
                                         const std::string& path, BannerTarget target);

}  // namespace cardorin
