#pragma once
// The renderer's textures of pictures: loaded once per resource path from the resource
// folder, or made from a run-time picture's pixels and dropped when that picture goes.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "cardorin/Resources.h"

namespace cardorin {

class Log;
class PicturePrefetch;

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::string resourceRoot, Log* log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the picture cannot be loaded (it then draws as a plain rectangle).
  SDL_Texture* Get(const Sprite& sprite);
  // Makes the texture of the picture at resource path `path` now, unless it is made.
  void Prepare(const std::string& path);
  // Pictures decoded ahead, taken from there when first drawn.
  void UsePrefetched(PicturePrefetch* prefetch) { prefetch_ = prefetch; }
  // The file of a picture's resource path under `root`; empty for a path that leaves it.
  static std::string FileOf(const std::string& root, const std::string& path);
  // Drops the textures of run-time pictures nobody holds any more.
  void Sweep();
  size_t Count() const { return byPath_.size() + runtime_.size(); }
  // Whether the picture at resource path `path` was loaded (or found missing).
  bool Has(const std::string& path) const { return byPath_.contains(path); }
  // Whether `texture` is a picture this cache holds.
  bool Holds(const SDL_Texture* texture) const;
  // Whether every pixel of `texture` is opaque, as its run-time picture says.
  bool Opaque(const SDL_Texture* texture) const;

 private:
  SDL_Texture* Load(const std::string& path);
  SDL_Texture* FromPixels(const Sprite& sprite);

  SDL_Renderer* renderer_;
  std::string root_;
  Log* log_;
  PicturePrefetch* prefetch_ = nullptr;
  std::unordered_map<std::string, SDL_Texture*> byPath_;
  struct Runtime {
    std::weak_ptr<void> pixels;
    SDL_Texture* texture;
    bool opaque;
  };
  std::map<const void*, Runtime> runtime_;
};

}  // namespace cardorin
