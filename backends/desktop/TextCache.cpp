/*
 * Hands out one texture per label request, keyed by TextRequest::Key, and renders on a miss unless
 * a prefetched bitmap is waiting. Get stamps an entry with the frame counter that EndFrame
 * advances, and EndFrame goes by those stamps to drop old labels.
 */
#include "TextCache.h"

namespace cardorin {

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextCache::Entry& TextCache::Get(const TextRequest& request) {
  const std::string key = request.Key();
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    std::optional<TextBitmap> ahead = prefetch_ ? prefetch_->Take(key) : std::nullopt;
    const TextBitmap bmp = ahead ? *ahead : RenderText(fonts_, request);
    ++(ahead ? prefetched_ : renders_);
    if (bmp.surface) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, bmp.surface);
      SDL_FreeSurface(bmp.surface);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    e.left = bmp.left;
    e.right = bmp.right;
    e.bottom = bmp.bottom;
    e.top = bmp.top;
    // A label with no surface is stored too, with a null texture, so it is not rendered again each
    // frame.
    it = entries_.emplace(key, e).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

bool TextCache::Holds(const SDL_Texture* texture) const {
  for (const auto& [key, e] : entries_)
    if (e.texture == texture) return true;
  return false;
}

void TextCache::EndFrame() {
  ++frame_;
  // With a sweep every 60th frame, a label last used at frame 1 survives frame 180 (179 unused)
  // and goes at 240.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cardorin
