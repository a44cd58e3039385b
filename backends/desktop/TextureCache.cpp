/*
 * Keeps two kinds of texture apart: pictures from files, held by path until the cache is
 * destroyed, and run-time pictures, held by the address of their pixels along with a weak pointer
 * to them. Get chooses by whether the sprite has a path, and Sweep frees the run-time textures
 * whose pixels are gone.
 */
#include "TextureCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "PicturePrefetch.h"
#include "cardorin/Log.h"
#include "cardorin/RuntimeSprite.h"

namespace cardorin {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string resourceRoot, Log* log)
    : renderer_(renderer), root_(std::move(resourceRoot)), log_(log) {}

TextureCache::~TextureCache() {
  for (auto& [path, t] : byPath_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [key, r] : runtime_) SDL_DestroyTexture(r.texture);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
  if (!sprite.path.empty()) {
    if (auto it = byPath_.find(sprite.path); it != byPath_.end()) return it->second;
    // A failed load is stored as null too, so a missing file is tried and logged once rather than
    // at every draw.
    return byPath_[sprite.path] = Load(sprite.path);
  }
  return FromPixels(sprite);
}

void TextureCache::Prepare(const std::string& path) {
  if (!path.empty() && !byPath_.contains(path)) byPath_[path] = Load(path);
}

std::string TextureCache::FileOf(const std::string& root, const std::string& path) {
  if (path.find("..") != std::string::npos) return {};
  return root + "/" + path + ".png";
}

SDL_Texture* TextureCache::Load(const std::string& path) {
  const std::string file = FileOf(root_, path);
  if (file.empty()) return nullptr;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* decoded = prefetch_ ? prefetch_->Take(file) : nullptr) {
    t = SDL_CreateTextureFromSurface(renderer_, decoded);
    SDL_FreeSurface(decoded);
  } else {
    t = IMG_LoadTexture(renderer_, file.c_str());
  }
  if (!t) {
    if (log_) log_->Warning("Cannot load the picture " + file + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::FromPixels(const Sprite& sprite) {
  const RgbaImage* img = RuntimePixels(sprite);
  // SDL_UpdateTexture will read height rows of width * 4 bytes, so a shorter buffer is refused: 16
  // by 16 pixels need 1024.
  if (!img || img->width <= 0 || img->height <= 0 ||
      img->rgba.size() < static_cast<size_t>(img->width) * img->height * 4)
    return nullptr;
  const void* key = sprite.pixels.get();
  if (auto it = runtime_.find(key); it != runtime_.end()) {
    // A new picture can be allocated at the address of a dead one; the expired weak pointer tells
    // them apart, and without it the old texture would be drawn. A live picture's texture is
    // returned as first uploaded.
    if (!it->second.pixels.expired()) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    runtime_.erase(it);
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     img->width, img->height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, img->rgba.data(), img->width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  runtime_[key] = {sprite.pixels, t, sprite.opaque};
  return t;
}

bool TextureCache::Opaque(const SDL_Texture* texture) const {
  // Only run-time pictures can count as opaque; a texture loaded from a file gets false.
  return texture && std::any_of(runtime_.begin(), runtime_.end(), [&](const auto& entry) {
           return entry.second.texture == texture && entry.second.opaque;
         });
}

bool TextureCache::Holds(const SDL_Texture* texture) const {
  for (const auto& [path, t] : byPath_)
    if (t == texture) return true;
  for (const auto& [key, r] : runtime_)
    if (r.texture == texture) return true;
  return false;
}

void TextureCache::Sweep() {
  for (auto it = runtime_.begin(); it != runtime_.end();) {
    if (it->second.pixels.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = runtime_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cardorin
