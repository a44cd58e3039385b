#pragma once
// Labels rendered ahead: the window's start renders those of the first frame while the window
// opens, on the start's thread, so the first frame only hands their bitmaps to the renderer.
// Rendering needs the fonts but no renderer; making textures of them does (the text cache's Take).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "TextLayout.h"

namespace cardorin {

class FontLibrary;

class LabelPrefetch {
 public:
  LabelPrefetch() = default;
  ~LabelPrefetch();  // frees what was never taken
  LabelPrefetch(const LabelPrefetch&) = delete;
  LabelPrefetch& operator=(const LabelPrefetch&) = delete;

  // Renders each of `requests` on the caller's thread, which meanwhile is the only one to use
  // `fonts`; the bitmaps wait for Take.
  void Render(FontLibrary& fonts, const std::vector<TextRequest>& requests);
  // The bitmap rendered for the request of `key` (TextRequest::Key), which the caller frees;
  // none when that request was not rendered ahead, or was taken already.
  std::optional<TextBitmap> Take(const std::string& key);

 private:
  std::unordered_map<std::string, TextBitmap> bitmaps_;
};

}  // namespace cardorin
