#pragma once
// Textures of laid-out labels, kept while they are drawn so an unchanged label is not laid out
// and rendered again each frame; a label not drawn for a while gives its texture back.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "FontLibrary.h"
#include "LabelPrefetch.h"
#include "TextLayout.h"

namespace cardorin {

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  // null: nothing to show
    float left = 0, right = 0, bottom = 0, top = 0;
    uint64_t lastUsed = 0;
  };
  const Entry& Get(const TextRequest& request);
  // Labels rendered ahead are taken from `prefetch` (which outlives the cache) before rendering.
  void UsePrefetched(LabelPrefetch* prefetch) { prefetch_ = prefetch; }
  // Ends a frame: forgets labels unused for a while.
  void EndFrame();
  size_t Count() const { return entries_.size(); }
  // Whether `texture` is a label this cache holds.
  bool Holds(const SDL_Texture* texture) const;
  // Labels rendered here, and those taken rendered ahead.
  uint64_t Renders() const { return renders_; }
  uint64_t Prefetched() const { return prefetched_; }

 private:
  static constexpr uint64_t kKeepFrames = 180;
  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  LabelPrefetch* prefetch_ = nullptr;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t renders_ = 0;
  uint64_t prefetched_ = 0;
};

}  // namespace cardorin
