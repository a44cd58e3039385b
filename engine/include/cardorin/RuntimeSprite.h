#pragma once
// A picture made at run time (a downloaded banner): its pixels travel with the sprite as an
// RgbaImage, which every renderer reads from Sprite::pixels.
#include <memory>

#include "cardorin/ImageCodec.h"
#include "cardorin/Resources.h"

namespace cardorin {

inline std::shared_ptr<Sprite> SpriteFromRgba(RgbaImage image) {
  auto s = std::make_shared<Sprite>();
  s->width = image.width;
  s->height = image.height;
  s->pixels = std::make_shared<RgbaImage>(std::move(image));
  return s;
}

// The pixels of a run-time picture, null for one loaded by resource path.
inline const RgbaImage* RuntimePixels(const Sprite& sprite) {
  return sprite.path.empty() ? static_cast<const RgbaImage*>(sprite.pixels.get()) : nullptr;
}

}  // namespace cardorin
