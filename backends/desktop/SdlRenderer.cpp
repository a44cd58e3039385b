#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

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

// The rectangle of a quad's six vertices (bottom-left, bottom-right, top-right, bottom-left,
// top-right, top-left) when it stands upright; none otherwise.
std::optional<SDL_FRect> UprightRect(const SDL_Vertex* v) {
  auto same = [](SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; };
  if (!same(v[3].position, v[0].position) || !same(v[4].position, v[2].position) ||
      v[1].position.y != v[0].position.y || v[1].position.x != v[2].position.x ||
      v[5].position.x != v[0].position.x || v[5].position.y != v[2].position.y ||
      v[0].position.x >= v[2].position.x || v[2].position.y >= v[0].position.y)
    return std::nullopt;
  return SDL_FRect{tl(v[0], v[2]).x, tl(v[0], v[2]).y, v[2].position.x - v[0].position.x,
                   v[0].position.y - v[2].position.y};
}

// Upright rectangles of one colour, six vertices each: what goes out as plain copies.
bool PlainRects(const std::vector<SDL_Vertex>& v) {
  if (v.empty() || v.size() % 6 != 0) return false;
  for (const SDL_Vertex& each : v)
    if (std::memcmp(&each.color, &v[0].color, sizeof v[0].color) != 0) return false;
  for (size_t q = 0; q < v.size(); q += 6)
    if (!UprightRect(&v[q])) return false;
  return true;
}

// The part of a texture a quad shows, in its pixels.
SDL_Rect SourceRect(const SDL_Vertex& bl, const SDL_Vertex& tr, int tw, int th) {
  return {static_cast<int>(std::lround(bl.tex_coord.x * tw)),
          static_cast<int>(std::lround(tr.tex_coord.y * th)),
          static_cast<int>(std::lround((tr.tex_coord.x - bl.tex_coord.x) * tw)),
          static_cast<int>(std::lround((bl.tex_coord.y - tr.tex_coord.y) * th))};
}

// The pixels the software renderer fills or copies to for a target rectangle: it truncates the
// corner and the size apart.
SDL_Rect PixelsOf(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
          static_cast<int>(r.h)};
}

// A clip rectangle's whole pixels, as the renderer is given them.
SDL_Rect ClipPixels(const ClipRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x0)), y0 = static_cast<int>(std::floor(r.y0));
  const int x1 = static_cast<int>(std::ceil(r.x1)), y1 = static_cast<int>(std::ceil(r.y1));
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// `pieces` without the pixels of `cover`; whether any was cut away.
bool Subtract(std::vector<SDL_Rect>& pieces, const SDL_Rect& cover) {
  bool cut = false;
  for (size_t i = pieces.size(); i-- > 0;) {
    const SDL_Rect p = pieces[i];
    SDL_Rect both;
    if (!SDL_IntersectRect(&p, &cover, &both)) continue;
    cut = true;
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    const SDL_Rect around[] = {
        {p.x, p.y, p.w, both.y - p.y},                                    // above
        {p.x, both.y + both.h, p.w, p.y + p.h - both.y - both.h},         // below
        {p.x, both.y, both.x - p.x, both.h},                              // left
        {both.x + both.w, both.y, p.x + p.w - both.x - both.w, both.h}};  // right
    for (const SDL_Rect& r : around)
      if (!SDL_RectEmpty(&r)) pieces.push_back(r);
  }
  return cut;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts,
                         const std::string& resourceRoot, Log* log)
    : renderer_(renderer),
      fonts_(fonts),
      textures_(renderer, resourceRoot, log),
      texts_(renderer, fonts_) {
  SDL_RendererInfo info{};
  copyRects_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
               std::string(info.name) == "software";
}

void SdlRenderer::Submit(const DrawList& list, float pixelsPerUnit, const SDL_Rect* within,
                         size_t from, size_t to) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batchClip_ = -1;
  batchTexture_ = nullptr;
  within_ = within ? std::optional<SDL_Rect>(*within) : std::nullopt;
  ApplyClip(nullptr);
  covers_.clear();
  const std::vector<SDL_Rect> covers = Covers(list);
  for (size_t c = 0; c < covers.size(); ++c)
    if (!SDL_RectEmpty(&covers[c])) covers_.emplace_back(c, covers[c]);
  for (size_t c = from; c < std::min(to, list.commands.size()); ++c) {
    const DrawCommand& cmd = list.commands[c];
    command_ = c;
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
  within_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Rect SdlRenderer::Bounds(const DrawList& list, const DrawCommand& cmd, float pixelsPerUnit) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  auto add = [&](Vec2 p) {
    x0 = any ? std::min(x0, p.x) : p.x;
    y0 = any ? std::min(y0, p.y) : p.y;
    x1 = any ? std::max(x1, p.x) : p.x;
    y1 = any ? std::max(y1, p.y) : p.y;
    any = true;
  };
  if (cmd.text >= 0) {
    const TextDraw& t = list.texts[cmd.text];
    const TextCache::Entry& e = texts_.Get(TextRequest::Of(*t.text, t.box, pixelsPerUnit));
    if (!e.texture) return {0, 0, 0, 0};
    for (float x : {e.left, e.right})
      for (float y : {e.bottom, e.top}) add(t.toTarget.Apply(Vec2{x, y} + t.offset));
  } else {
    for (size_t i = 0; i < cmd.vertexCount; ++i) add(list.vertices[cmd.firstVertex + i].position);
  }
  if (!any) return {0, 0, 0, 0};
  if (cmd.clip >= 0) {
    const ClipRect& c = list.clips[cmd.clip];
    x0 = std::max(x0, c.x0), y0 = std::max(y0, c.y0);
    x1 = std::min(x1, c.x1), y1 = std::min(y1, c.y1);
  }
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

// A whole picture made for its size on the target (the promotion banner's) is drawn unstretched,
// though the layout's measures miss that size by a fraction of a pixel. It stays on the whole
// pixels the command touches, which are the ones drawn again for it.
void SdlRenderer::Unstretch(SDL_FRect& to, int width, int height) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  if (std::abs(to.w - w) >= 1 || std::abs(to.h - h) >= 1) return;
  auto place = [](float start, float length, float size) {
    return std::clamp(std::round(start + (length - size) / 2), std::floor(start),
                      std::ceil(start + length) - size);
  };
  to.x = place(to.x, to.w, w), to.w = w;
  to.y = place(to.y, to.h, h), to.h = h;
}

// The software renderer fills triangles slowly but blits rectangles fast: a command made of
// upright rectangles of one colour goes out as plain copies there. An opaque picture at full
// colour is copied without blending, as is an opaque fill; a fill leaves out what later opaque
// commands cover.
bool SdlRenderer::CopyRects(SDL_Texture* texture) {
  if (!PlainRects(scratch_)) return false;
  const SDL_Color c = scratch_[0].color;
  Flush();
  int tw = 0, th = 0;
  if (texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (c.a == 255 && textures_.Opaque(texture))
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  } else {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // The renderer blends a fill pixel by pixel even when it is opaque, which comes out the same
    // as writing it over at a fraction of the cost.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  }
  for (size_t q = 0; q < scratch_.size(); q += 6) {
    SDL_FRect to = *UprightRect(&scratch_[q]);
    if (!texture) {
      FillUncovered(to);
      continue;
    }
    const SDL_Rect from = SourceRect(scratch_[q], scratch_[q + 2], tw, th);
    if (scratch_.size() == 6 && from.x == 0 && from.y == 0 && from.w == tw && from.h == th)
      Unstretch(to, tw, th);
    if (from.w > 0 && from.h > 0) CopyWithin(texture, from, to);
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  return true;
}

// A fill's rectangle, less the pixels that commands after it cover whole: those would be drawn
// over anyway.
void SdlRenderer::FillUncovered(const SDL_FRect& to) {
  pieces_.assign(1, PixelsOf(to));
  bool cut = false;
  if (!SDL_RectEmpty(&pieces_[0]))
    for (const auto& [command, cover] : covers_)
      if (command > command_) cut |= Subtract(pieces_, cover);
  if (!cut) {
    SDL_RenderFillRectF(renderer_, &to);
    return;
  }
  if (!pieces_.empty())
    SDL_RenderFillRects(renderer_, pieces_.data(), static_cast<int>(pieces_.size()));
}

std::vector<SDL_Rect> SdlRenderer::Covers(const DrawList& list) {
  std::vector<SDL_Rect> covers(list.commands.size(), SDL_Rect{0, 0, 0, 0});
  if (!copyRects_) return covers;
  int found = 0;
  for (size_t c = list.commands.size(); c-- > 0 && found < kMaxCovers;) {
    covers[c] = Cover(list, list.commands[c]);
    found += !SDL_RectEmpty(&covers[c]);
  }
  return covers;
}

// The pixels a command overwrites whole when it is an opaque fill, or an opaque picture copied
// at full colour, of at least kMinCover pixels; empty for any other.
SDL_Rect SdlRenderer::Cover(const DrawList& list, const DrawCommand& cmd) {
  const SDL_Rect none{0, 0, 0, 0};
  if (cmd.text >= 0 || cmd.vertexCount != 6) return none;
  std::vector<SDL_Vertex> v;
  for (size_t i = 0; i < 6; ++i) {
    const DrawVertex& d = list.vertices[cmd.firstVertex + i];
    v.push_back(Vertex(d.position, d.uv, Bytes(d.color)));
  }
  if (!PlainRects(v) || v[0].color.a != 255) return none;
  SDL_Texture* texture = cmd.sprite ? textures_.Get(*cmd.sprite) : nullptr;
  if (texture && !textures_.Opaque(texture)) return none;
  SDL_FRect to = *UprightRect(v.data());
  if (texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect from = SourceRect(v[0], v[2], tw, th);
    if (from.w <= 0 || from.h <= 0) return none;
    if (from.x == 0 && from.y == 0 && from.w == tw && from.h == th) Unstretch(to, tw, th);
  }
  SDL_Rect pixels = PixelsOf(to);
  if (cmd.clip >= 0) {
    const SDL_Rect clip = ClipPixels(list.clips[cmd.clip]);
    if (!SDL_IntersectRect(&pixels, &clip, &pixels)) return none;
  }
  // Too large a picture to stretch is not drawn cut (see CopyWithin): it covers nothing.
  if (static_cast<int64_t>(pixels.w) * pixels.h < kMinCover ||
      (texture && (pixels.w > kMaxStretched || pixels.h > kMaxStretched)))
    return none;
  return pixels;
}

bool SdlRenderer::FillsAroundCovers(const DrawList& list, const DrawCommand& cmd) {
  if (!copyRects_ || cmd.text >= 0 || (cmd.sprite && textures_.Get(*cmd.sprite))) return false;
  std::vector<SDL_Vertex> v;
  for (size_t i = 0; i < cmd.vertexCount; ++i) {
    const DrawVertex& d = list.vertices[cmd.firstVertex + i];
    v.push_back(Vertex(d.position, d.uv, Bytes(d.color)));
  }
  return PlainRects(v);
}

// Inside a part of the target the software renderer would clip a stretched copy by rounding its
// source to whole pixels, which shifts it or rounds it away. There the copy is stretched whole,
// once, into a picture of its size on the target (the same pixels the renderer stretches it to
// when it draws the whole copy), and the part inside is copied from that unstretched.
void SdlRenderer::CopyWithin(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to) {
  // The renderer's own rounding of the target rectangle.
  const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                    static_cast<int>(to.h)};
  SDL_Rect inside;
  if (within_ && !SDL_IntersectRect(&at, &*within_, &inside)) return;
  // Unstretched, or not cut by the clip, the copy is exact as it is.
  if (!within_ || (at.w == from.w && at.h == from.h) || SDL_RectEquals(&inside, &at)) {
    SDL_RenderCopyF(renderer_, texture, &from, &to);
    return;
  }
  SDL_Texture* picture = Stretched(texture, from, at.w, at.h);
  if (!picture) return;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(picture, blend);
  SDL_SetTextureColorMod(picture, r, g, b);
  SDL_SetTextureAlphaMod(picture, a);
  SDL_RenderCopy(renderer_, picture, nullptr, &at);
}

// `from` of `texture` stretched to `w` x `h`, made on first use and kept while frames use it.
SDL_Texture* SdlRenderer::Stretched(SDL_Texture* texture, const SDL_Rect& from, int w, int h) {
  for (StretchedCopy& s : stretched_)
    if (s.source == texture && SDL_RectEquals(&s.from, &from) && s.w == w && s.h == h) {
      s.lastUsed = frame_;
      return s.picture.get();
    }
  if (w > kMaxStretched || h > kMaxStretched) return nullptr;
  StretchedCopy s{texture, from, w, h, {nullptr, SDL_DestroyTexture}, frame_};
  s.picture.reset(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!s.picture) return nullptr;
  Flush();
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetRenderTarget(renderer_, s.picture.get());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(renderer_, texture, &from, nullptr);
  SDL_SetRenderTarget(renderer_, target);  // which forgets the clip
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  stretched_.push_back(std::move(s));
  return stretched_.back().picture.get();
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
    ApplyClip(nullptr);
    return;
  }
  const SDL_Rect rect = ClipPixels(list.clips[clip]);
  ApplyClip(&rect);
}

// A clip rectangle, inside the part of the target being drawn; an empty one draws nothing.
void SdlRenderer::ApplyClip(const SDL_Rect* rect) {
  if (!within_) {
    clip_ = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
  } else {
    SDL_Rect both = *within_;
    if (rect && !SDL_IntersectRect(rect, &*within_, &both)) both = {within_->x, within_->y, 0, 0};
    clip_ = both;
  }
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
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
  // A stretched copy goes with its source picture, once frames have not used it for a while, or
  // the oldest first when they hold too many pixels.
  ++frame_;
  std::erase_if(stretched_, [&](const StretchedCopy& s) {
    return frame_ - s.lastUsed > kKeepStretched ||
           !(textures_.Holds(s.source) || texts_.Holds(s.source));
  });
  std::sort(stretched_.begin(), stretched_.end(),
            [](const StretchedCopy& a, const StretchedCopy& b) { return a.lastUsed > b.lastUsed; });
  size_t pixels = 0, keep = 0;
  while (keep < stretched_.size() && (pixels += static_cast<size_t>(stretched_[keep].w) *
                                                stretched_[keep].h) <= kMaxStretchedPixels)
    ++keep;
  stretched_.erase(stretched_.begin() + static_cast<std::ptrdiff_t>(keep), stretched_.end());
}

}  // namespace cardorin
