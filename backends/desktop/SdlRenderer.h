#pragma once
// Draws a frame's draw list with an SDL renderer: consecutive triangles of one texture and one
// clip rectangle go out in a single geometry call.
#include <SDL.h>

#include <string>
#include <vector>

#include "FontLibrary.h"
#include "TextCache.h"
#include "TextureCache.h"
#include "cardorin/DrawList.h"

namespace cardorin {

class Log;

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const std::string& resourceRoot, Log* log);

  // `pixelsPerUnit`: target pixels per layout unit of the screen, the size labels render at.
  void Submit(const DrawList& list, float pixelsPerUnit);
  // Ends the frame for the caches.
  void EndFrame();

  FontLibrary& fonts() { return fonts_; }
  TextCache& texts() { return texts_; }
  TextureCache& textures() { return textures_; }

 private:
  void AddText(const TextDraw& text, const TextCache::Entry& label);
  bool CopyRects(SDL_Texture* texture);
  void Flush();
  void SetClip(int clip, const DrawList& list);

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<SDL_Vertex> batch_;
  std::vector<SDL_Vertex> scratch_;  // the command being handed over
  bool copyRects_ = false;
  SDL_Texture* batchTexture_ = nullptr;
  int batchClip_ = -1;
};

}  // namespace cardorin
