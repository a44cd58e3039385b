/*
 * Renders label bitmaps ahead of use and hands each out once, by its request's key.
 */
#include "LabelPrefetch.h"

namespace cardorin {

LabelPrefetch::~LabelPrefetch() {
  for (auto& [key, bitmap] : bitmaps_)
    if (bitmap.surface) SDL_FreeSurface(bitmap.surface);
}

void LabelPrefetch::Render(FontLibrary& fonts, const std::vector<TextRequest>& requests) {
  for (const TextRequest& r : requests) {
    std::string key = r.Key();
    if (!bitmaps_.contains(key)) bitmaps_.emplace(std::move(key), RenderText(fonts, r));
  }
}

std::optional<TextBitmap> LabelPrefetch::Take(const std::string& key) {
  const auto it = bitmaps_.find(key);
  if (it == bitmaps_.end()) return std::nullopt;
  // Copies the surface pointer out before erasing the entry, so the destructor no longer finds it
  // and the caller alone frees it.
  TextBitmap bitmap = it->second;
  bitmaps_.erase(it);
  return bitmap;
}

}  // namespace cardorin
