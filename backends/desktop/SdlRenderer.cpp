#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cardorin {
namespace {

SDL_Color Bytes(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Vertex Vertex(Vec2 p, Vec2 uv, SDL_Color c) {
  return {{p.x, p.y}, c, {uv.x, uv.y}};
}

SDL_FPoint tl(const SDL_Vertex& bottomLeft, const SDL_Vertex& topRight) {
  return {bottomLeft.position.x, topRight.position.y};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& resourceRoot, Log* log)
    : renderer_(renderer),
      fonts_(resourceRoot, log),
      textures_(renderer, resourceRoot, log),
      texts_(renderer, fonts_) {
  SDL_RendererInfo info{};
  copyRects_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
               std::string(info.name) == "software";
}

void SdlRenderer::Submit(const DrawList& list, float pixelsPerUnit) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batchClip_ = -1;
  batchTexture_ = nullptr;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawCommand& cmd : list.commands) {
    SDL_Texture* texture = nullptr;
    scratch_.clear();
    if (cmd.text >= 0) {
      const TextDraw& t = list.texts[cmd.text];
      const TextCache::Entry& label = texts_.Get(TextRequest::Of(*t.text, t.box, pixelsPerUnit));
      texture = label.texture;
      if (!texture) continue;  // nothing to show
      AddText(t, label);
    } else {
      if (cmd.sprite) texture = textures_.Get(*cmd.sprite);
      for (size_t i = 0; i < cmd.vertexCount; ++i) {
        const DrawVertex& v = list.vertices[cmd.firstVertex + i];
        scratch_.push_back(Vertex(v.position, v.uv, Bytes(v.color)));
      }
    }
    if (cmd.clip != batchClip_) SetClip(cmd.clip, list);
    if (copyRects_ && CopyRects(texture)) continue;
    if (texture != batchTexture_) {
      Flush();
      batchTexture_ = texture;
    }
    batch_.insert(batch_.end(), scratch_.begin(), scratch_.end());
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// The software renderer fills triangles slowly but blits rectangles fast: a command made of
// upright rectangles of one colour goes out as plain copies there.
bool SdlRenderer::CopyRects(SDL_Texture* texture) {
  if (scratch_.empty() || scratch_.size() % 6 != 0) return false;
  const SDL_Color c = scratch_[0].color;
  auto same = [](SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; };
  for (size_t q = 0; q < scratch_.size(); q += 6) {
    const SDL_Vertex* v = &scratch_[q];  // bottom-left, bottom-right, top-right, ..., top-left
    for (int i = 0; i < 6; ++i)
      if (std::memcmp(&v[i].color, &c, sizeof c) != 0) return false;
    if (!same(v[3].position, v[0].position) || !same(v[4].position, v[2].position) ||
        v[1].position.y != v[0].position.y || v[1].position.x != v[2].position.x ||
        v[5].position.x != v[0].position.x || v[5].position.y != v[2].position.y ||
        v[0].position.x >= v[2].position.x || v[2].position.y >= v[0].position.y)
      return false;
  }
  Flush();
  int tw = 0, th = 0;
  if (texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
  } else {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  }
  for (size_t q = 0; q < scratch_.size(); q += 6) {
    const SDL_Vertex& bl = scratch_[q];
    const SDL_Vertex& tr = scratch_[q + 2];
    const SDL_FRect to{tl(bl, tr).x, tl(bl, tr).y, tr.position.x - bl.position.x,
                       bl.position.y - tr.position.y};
    if (!texture) {
      SDL_RenderFillRectF(renderer_, &to);
      continue;
    }
    const SDL_Rect from{static_cast<int>(std::lround(bl.tex_coord.x * tw)),
                        static_cast<int>(std::lround(tr.tex_coord.y * th)),
                        static_cast<int>(std::lround((tr.tex_coord.x - bl.tex_coord.x) * tw)),
                        static_cast<int>(std::lround((bl.tex_coord.y - tr.tex_coord.y) * th))};
    if (from.w > 0 && from.h > 0) SDL_RenderCopyF(renderer_, texture, &from, &to);
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  return true;
}

void SdlRenderer::AddText(const TextDraw& t, const TextCache::Entry& e) {
  const SDL_Color c = Bytes(t.color);
  auto at = [&](float x, float y) { return t.toTarget.Apply(Vec2{x, y} + t.offset); };
  const SDL_Vertex bl = Vertex(at(e.left, e.bottom), {0, 1}, c);
  const SDL_Vertex br = Vertex(at(e.right, e.bottom), {1, 1}, c);
  const SDL_Vertex tl = Vertex(at(e.left, e.top), {0, 0}, c);
  const SDL_Vertex tr = Vertex(at(e.right, e.top), {1, 0}, c);
  scratch_.insert(scratch_.end(), {bl, br, tr, bl, tr, tl});
}

void SdlRenderer::SetClip(int clip, const DrawList& list) {
  Flush();
  batchClip_ = clip;
  if (clip < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipRect& r = list.clips[clip];
  const int x0 = static_cast<int>(std::floor(r.x0)), y0 = static_cast<int>(std::floor(r.y0));
  const int x1 = static_cast<int>(std::ceil(r.x1)), y1 = static_cast<int>(std::ceil(r.y1));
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
