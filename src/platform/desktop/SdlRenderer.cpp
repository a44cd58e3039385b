/*
 * Draws a frame's command list through SDL, joining consecutive commands with the same texture and
 * clip into one geometry call. Submit walks the commands in order, takes each texture from the
 * text or picture cache and appends triangles to batch_. Those vertices belong to batchTexture_
 * and batchClip_, so the batch is flushed before either changes. EndFrame passes the frame's end
 * on to the two caches.
 */
#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace cardorin {
namespace {

SDL_Color Bytes(const Color& c) {
  // Clamping comes first so that a value outside 0 to 1 cannot wrap round in a byte; 0.5 becomes
  // 127.5 and rounds to 128.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Vertex Vertex(Vec2 p, Vec2 uv, SDL_Color c) {
  return {{p.x, p.y}, c, {uv.x, uv.y}};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& resourceRoot, Log* log)
    : renderer_(renderer),
      fonts_(resourceRoot, log),
      textures_(renderer, resourceRoot, log),
      texts_(renderer, fonts_) {}

void SdlRenderer::Submit(const DrawList& list, float pixelsPerUnit) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // -1 stands for no clip and matches the cleared clip rectangle, so leading unclipped commands
  // need no SetClip.
  batchClip_ = -1;
  batchTexture_ = nullptr;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawCommand& cmd : list.commands) {
    SDL_Texture* texture = nullptr;
    const TextCache::Entry* label = nullptr;
    if (cmd.text >= 0) {
      const TextDraw& t = list.texts[cmd.text];
      label = &texts_.Get(TextRequest::Of(*t.text, t.box, pixelsPerUnit));
      texture = label->texture;
      if (!texture) continue;  // nothing to show
    } else if (cmd.sprite) {
      texture = textures_.Get(*cmd.sprite);
    }
    if (texture != batchTexture_ || cmd.clip != batchClip_) {
      // Flush draws with batchTexture_, so it has to run before the new texture is stored.
      Flush();
      if (cmd.clip != batchClip_) SetClip(cmd.clip, list);
      batchTexture_ = texture;
    }
    if (label) {
      AddText(list.texts[cmd.text], *label);
      continue;
    }
    for (size_t i = 0; i < cmd.vertexCount; ++i) {
      const DrawVertex& v = list.vertices[cmd.firstVertex + i];
      batch_.push_back(Vertex(v.position, v.uv, Bytes(v.color)));
    }
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::AddText(const TextDraw& t, const TextCache::Entry& e) {
  const SDL_Color c = Bytes(t.color);
  auto at = [&](float x, float y) { return t.toTarget.Apply(Vec2{x, y} + t.offset); };
  const SDL_Vertex bl = Vertex(at(e.left, e.bottom), {0, 1}, c);
  const SDL_Vertex br = Vertex(at(e.right, e.bottom), {1, 1}, c);
  const SDL_Vertex tl = Vertex(at(e.left, e.top), {0, 0}, c);
  const SDL_Vertex tr = Vertex(at(e.right, e.top), {1, 0}, c);
  // Two triangles sharing the diagonal from bottom left to top right; the texture's v runs from 0
  // at the top to 1 at the bottom.
  batch_.insert(batch_.end(), {bl, br, tr, bl, tr, tl});
}

void SdlRenderer::SetClip(int clip, const DrawList& list) {
  // Waiting vertices must be drawn under the old clip; when Submit has just flushed, this does
  // nothing.
  Flush();
  batchClip_ = clip;
  if (clip < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipRect& r = list.clips[clip];
  const int x0 = static_cast<int>(std::floor(r.x0)), y0 = static_cast<int>(std::floor(r.y0));
  const int x1 = static_cast<int>(std::ceil(r.x1)), y1 = static_cast<int>(std::ceil(r.y1));
  // Edges are rounded outwards to keep partly covered pixels: 10.2 to 20.5 becomes 10 to 21, a
  // width of 11. A side of zero or less becomes one pixel.
  const SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Flush() {
  if (batch_.empty()) return;
  SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                     nullptr, 0);
  batch_.clear();
}

void SdlRenderer::EndFrame() {
  texts_.EndFrame();
  textures_.Sweep();
}

}  // namespace cardorin
