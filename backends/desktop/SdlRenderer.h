#pragma once
// Draws a frame's draw list with an SDL renderer: consecutive triangles of one texture and one
// clip rectangle go out in a single geometry call.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FontLibrary.h"
#include "TextCache.h"
#include "TextureCache.h"
#include "cardorin/DrawList.h"

namespace cardorin {

class Log;

class SdlRenderer {
 public:
  // Labels are laid out with `fonts`, which outlives the renderer.
  SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, const std::string& resourceRoot,
              Log* log);

  // `pixelsPerUnit`: target pixels per layout unit of the screen, the size labels render at.
  // With `within`, only the target's pixels inside it are drawn; only the commands from `from`
  // up to `to` are.
  void Submit(const DrawList& list, float pixelsPerUnit, const SDL_Rect* within = nullptr,
              size_t from = 0, size_t to = SIZE_MAX);
  // The target pixels a command of the list touches, its clip included (empty when none).
  SDL_Rect Bounds(const DrawList& list, const DrawCommand& cmd, float pixelsPerUnit);
  // For each command of the list, the target pixels it overwrites whole (an opaque fill, or an
  // opaque picture copied at full colour, when large), for the last few such; empty for the
  // rest. A fill is not drawn where a command after it covers it so (see FillsAroundCovers).
  std::vector<SDL_Rect> Covers(const DrawList& list);
  // Whether a command is a fill drawn only outside the covers of the commands after it.
  bool FillsAroundCovers(const DrawList& list, const DrawCommand& cmd);
  // Ends the frame for the caches.
  void EndFrame();

  // SDL's own software renderer, which draws on the window's pixels in memory.
  bool software() const { return copyRects_; }
  FontLibrary& fonts() { return fonts_; }
  TextCache& texts() { return texts_; }
  TextureCache& textures() { return textures_; }

 private:
  void AddText(const TextDraw& text, const TextCache::Entry& label);
  bool CopyRects(SDL_Texture* texture);
  void FillUncovered(const SDL_FRect& to);
  SDL_Rect Cover(const DrawList& list, const DrawCommand& cmd);
  static void Unstretch(SDL_FRect& to, int width, int height);
  void CopyWithin(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to);
  SDL_Texture* Stretched(SDL_Texture* texture, const SDL_Rect& from, int w, int h);
  void Flush();
  void SetClip(int clip, const DrawList& list);
  void ApplyClip(const SDL_Rect* rect);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<SDL_Vertex> batch_;
  std::vector<SDL_Vertex> scratch_;  // the command being handed over
  bool copyRects_ = false;
  SDL_Texture* batchTexture_ = nullptr;
  int batchClip_ = -1;
  std::optional<SDL_Rect> within_;                   // the part of the target being drawn
  std::optional<SDL_Rect> clip_;                     // the clip set on the renderer
  size_t command_ = 0;                               // the command being drawn
  std::vector<std::pair<size_t, SDL_Rect>> covers_;  // the list's covers, by command
  std::vector<SDL_Rect> pieces_;                     // a fill's uncovered parts
  static constexpr int kMaxCovers = 8;
  static constexpr int64_t kMinCover = 64 * 64;
  static constexpr int kMaxStretched = 4096;
  static constexpr uint64_t kKeepStretched = 120;         // frames
  static constexpr size_t kMaxStretchedPixels = 600'000;  // 2.4 MB: a window's background
  struct StretchedCopy {
    SDL_Texture* source;
    SDL_Rect from;
    int w, h;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> picture;
    uint64_t lastUsed;
  };
  std::vector<StretchedCopy> stretched_;
  uint64_t frame_ = 0;
};

}  // namespace cardorin
