/*
 * Turns a label request into a bitmap in two passes. LayoutText has a Layouter split the markup
 * into words, spaces and newlines, wrap them against the box at scale 1 and, for best fit, bisect
 * over font sizes. RenderText then takes those lines, measures their heights again with faces at
 * the target scale, and places the runs with DrawRun, which merges glyphs into the alpha through
 * Composite. Widths thus stay in layout units until drawing, while heights are worked out in
 * pixels.
 */
#include "TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FontLibrary.h"
#include "Utf8.h"
#include "cardorin/TextMarkup.h"

namespace cardorin {
namespace {

constexpr int kMaxBitmapSide = 8192;

// A face's pixel size for a size in layout units at `scale` pixels per unit.
int PixelSize(float units, float scale) {
  // Halves round away from zero, so 15 units at scale 1.5 give 22.5 and a face of 23; the lower
  // bound keeps tiny scales from asking for size zero.
  return std::clamp(static_cast<int>(std::lround(units * scale)), 1, 2000);
}

struct Segment {
  FontFace face;
  int size;
  bool italic, fallback;
  std::string utf8;
};

enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind;
  std::vector<Segment> segments;
};

int Measure(const FontFace& face, const std::string& utf8) {
  int w = 0, h = 0;
  if (!face || utf8.empty() || TTF_SizeUTF8(face.Use(), utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Measure(const Token& t) {
  int w = 0;
  for (const Segment& s : t.segments) w += Measure(s.face, s.utf8);
  return w;
}

void AddToSegments(std::vector<Segment>& segs, const Segment& like, uint32_t cp) {
  if (segs.empty() || segs.back().face != like.face)
    segs.push_back({like.face, like.size, like.italic, like.fallback, {}});
  AppendUtf8(segs.back().utf8, cp);
}

// Each line's ascent, height, skip and top from the faces `faceOf` gives its runs (`base` for an
// empty line); the height of all the lines.
template <typename FaceOf>
int MeasureVertical(std::vector<TextLine>& lines, const FontFace& base, float lineSpacing,
                    FaceOf faceOf) {
  int top = 0, height = 0;
  for (TextLine& line : lines) {
    int descent = 0;
    line.ascent = line.skip = 0;
    auto metrics = [&](const FontFace& face) {
      TTF_Font* f = face.Use();
      if (!f) return;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      descent = std::max(descent, -TTF_FontDescent(f));
      line.skip = std::max(line.skip, TTF_FontLineSkip(f));
    };
    if (line.runs.empty()) metrics(base);
    for (const TextRun& run : line.runs) metrics(faceOf(run));
    line.height = line.ascent + descent;
    line.top = top;
    top += static_cast<int>(std::lround(line.skip * lineSpacing));
    // The last line need not reach lowest: under tight spacing, heights 40 and 10 with tops 0 and
    // 20 give 40, not 30.
    height = std::max(height, line.top + line.height);
  }
  return height;
}

// Keeps the parsed spans so that At can run for many sizes on one parse. It holds the request by
// reference, so the request must outlive it.
class Layouter {
 public:
  Layouter(FontLibrary& fonts, const TextRequest& r) : fonts_(fonts), r_(r) {
    spans_ = ParseMarkup(r.markup);
  }

  TextLayoutResult At(int size) {
    TextLayoutResult out;
    out.size = size;
    Tokenise(size, out.italic);
    const float limit = r_.box.x;
    out.lines.emplace_back();
    std::vector<const Token*> pendingSpaces;
    for (const Token& t : tokens_) {
      if (t.kind == TokenKind::Newline) {
        out.lines.emplace_back();
        pendingSpaces.clear();
      } else if (t.kind == TokenKind::Space) {
        pendingSpaces.push_back(&t);
      } else {
        TextLine& line = out.lines.back();
        int spaces = 0;
        for (const Token* s : pendingSpaces) spaces += Measure(*s);
        const int w = Measure(t);
        // With limit 100, a line of 60, a space of 5 and a word of 40 make 105, over 100.5, so the
        // word wraps. A word wider than the box stays whole on its own line, as hasWord is false
        // there; a box width of zero or less turns wrapping off.
        if (line.hasWord && limit > 0 && line.width + spaces + w > limit + 0.5f) {
          out.lines.emplace_back();  // wrap: the spaces at the break go
        } else {
          // Spaces reach a line only once a word follows them: indents after a newline survive,
          // trailing spaces add no width.
          for (const Token* s : pendingSpaces) Append(out.lines.back(), *s);
          out.lines.back().width += spaces;
        }
        pendingSpaces.clear();
        Append(out.lines.back(), t);
        out.lines.back().width += w;
        out.lines.back().hasWord = true;
      }
    }
    // Neighbouring tokens of one face have merged into one run by now, and kerning can make the
    // whole differ from the sum of its pieces, so the final widths are measured afresh.
    for (TextLine& line : out.lines) {
      line.width = 0;
      for (TextRun& run : line.runs) {
        run.width = Measure(run.face, run.utf8);
        line.width += run.width;
      }
      out.width = std::max(out.width, line.width);
    }
    const FontFace base = fonts_.Face(r_.fontPath, PixelSize(static_cast<float>(size), 1), false);
    out.height = MeasureVertical(out.lines, base, r_.lineSpacing,
                                 [](const TextRun& run) { return run.face; });
    out.fits = limit <= 0 || (out.width <= limit + 0.5f && out.height <= r_.box.y + 0.5f);
    return out;
  }

 private:
  void Tokenise(int size, bool& anyItalic) {
    tokens_.clear();
    // Spans with a size of their own shrink along with best fit: at size 20 with maxSize 40 the
    // ratio is 0.5, and a span of 30 comes out at 15.
    const float ratio = r_.bestFit && r_.maxSize > 0 ? static_cast<float>(size) / r_.maxSize : 1;
    for (const TextSpan& span : spans_) {
      const float units = span.size > 0 ? span.size * ratio : static_cast<float>(size);
      const int px = PixelSize(units, 1);
      anyItalic = anyItalic || span.italic;
      const Segment face{fonts_.Face(r_.fontPath, px, span.italic), px, span.italic, false, {}};
      Segment fallback{{}, px, span.italic, true, {}};
      for (uint32_t cp : DecodeUtf8(span.text)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
          tokens_.push_back({TokenKind::Newline, {}});
          continue;
        }
        const TokenKind kind = cp == ' ' || cp == '\t' ? TokenKind::Space : TokenKind::Word;
        const Segment* use = &face;
        // The fallback face is fetched only when a glyph is missing from the main one. If it lacks
        // the glyph too, the character stays with the main face.
        if (kind == TokenKind::Word && face.face && !TTF_GlyphIsProvided32(face.face.Use(), cp)) {
          if (!fallback.face) fallback.face = fonts_.Fallback(r_.fontPath, px, span.italic);
          if (fallback.face && TTF_GlyphIsProvided32(fallback.face.Use(), cp)) use = &fallback;
        }
        if (!use->face) continue;
        // Spaces are tokens of their own; letters join the word before them.
        if (kind == TokenKind::Space || tokens_.empty() || tokens_.back().kind != kind)
          tokens_.push_back({kind, {}});
        // Tokens carry over from span to span, so a word whose markup changes halfway still wraps
        // as one piece. Tabs are stored as single spaces.
        AddToSegments(tokens_.back().segments, *use, kind == TokenKind::Space ? ' ' : cp);
      }
    }
  }

  static void Append(TextLine& line, const Token& t) {
    for (const Segment& s : t.segments) {
      if (line.runs.empty() || line.runs.back().face != s.face)
        line.runs.push_back({s.face, {}, 0, s.size, s.italic, s.fallback});
      line.runs.back().utf8 += s.utf8;
    }
  }

  FontLibrary& fonts_;
  const TextRequest& r_;
  std::vector<TextSpan> spans_;
  std::vector<Token> tokens_;
};

// Gives the share of the free width that goes left of a line: 0, 0.5, or 1 for the right-hand
// anchors in the default case.
void Horizontal(TextAnchor a, float& h) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      h = 0;
      break;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      h = 0.5f;
      break;
    default:
      h = 1;
      break;
  }
}

float Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 0;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    default:
      return 1;
  }
}

// Lays `src` (white glyphs in its alpha) over `dst` at (x, y), joining the alpha.
void Composite(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  // The loop reads pixels as 32 bits with alpha in the top byte, so other formats are converted
  // first; that copy is freed at the end, while src stays the caller's.
  SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? src
                       : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  SDL_LockSurface(s);
  for (int j = 0; j < s->h; ++j) {
    const int dy = y + j;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* in =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + j * s->pitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int i = 0; i < s->w; ++i) {
      const int dx = x + i;
      if (dx < 0 || dx >= dst->w) continue;
      const uint32_t a = in[i] >> 24;
      if (a == 0) continue;
      const uint32_t b = out[dx] >> 24;
      // Two half-covered pixels of 128 join to 128 + 128 * 127 / 255 = 191; the result never
      // passes 255, so it fits the top byte.
      const uint32_t joined = a + b * (255 - a) / 255;
      out[dx] = (joined << 24) | 0x00FFFFFFu;
    }
  }
  SDL_UnlockSurface(s);
  if (s != src) SDL_FreeSurface(s);
}

}  // namespace

TextRequest TextRequest::Of(const Text& text, Vec2 box, float scale) {
  TextRequest r;
  r.markup = text.text;
  r.fontPath = text.font ? text.font->path : std::string();
  // A size of zero or less becomes 14. Below, maxSize is raised to at least minSize, so the search
  // in LayoutText starts with lo no greater than hi.
  r.fontSize = text.fontSize > 0 ? text.fontSize : 14;
  r.bestFit = text.bestFit;
  r.minSize = std::max(1, text.minSize);
  r.maxSize = std::max(r.minSize, text.maxSize);
  r.alignment = text.alignment;
  r.lineSpacing = text.lineSpacing;
  r.box = box;
  r.scale = scale;
  return r;
}

std::string TextRequest::Key() const {
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d|%d|%.4g|%.4g|%.4g|%.5g|", fontSize,
                bestFit ? 1 : 0, minSize, maxSize, static_cast<int>(alignment), lineSpacing, box.x,
                box.y, scale);
  return fontPath + numbers + markup;
}

TextLayoutResult LayoutText(FontLibrary& fonts, const TextRequest& request) {
  Layouter layouter(fonts, request);
  if (!request.bestFit) return layouter.At(request.fontSize);
  // The largest size that fits the box, else the smallest allowed.
  int lo = request.minSize, hi = request.maxSize;
  TextLayoutResult best = layouter.At(lo);
  if (!best.fits) return best;
  while (lo < hi) {
    // Rounding up is what ends the loop: with lo 24 and hi 25, mid is 25, whereas rounding down
    // would give 24 and leave lo unchanged on a fit. The search takes it that sizes above a
    // failing one fail too.
    const int mid = (lo + hi + 1) / 2;
    TextLayoutResult r = layouter.At(mid);
    if (r.fits) {
      lo = mid;
      best = std::move(r);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

namespace {

// Draws one run whose pen starts `penUnits` into its line. At scale 1 the run is drawn whole;
// at any other scale each glyph is drawn with the scaled face at its place of scale 1, rounded
// once, so rounded advances never pile up into a wider line.
void DrawRun(SDL_Surface* bitmap, const TextRun& run, const FontFace& drawn, float scale, int lineX,
             float penUnits, int baseline) {
  const SDL_Color white{255, 255, 255, 255};
  if (drawn == run.face) {
    TTF_Font* face = drawn.Use();
    const int y = baseline - TTF_FontAscent(face);
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, run.utf8.c_str(), white)) {
      Composite(bitmap, glyphs, lineX + static_cast<int>(std::lround(penUnits * scale)), y);
      SDL_FreeSurface(glyphs);
    }
    return;
  }
  // The places of scale 1 first, then the glyphs: the two sizes may share one face.
  const std::vector<uint32_t> codes = DecodeUtf8(run.utf8);
  std::vector<float> places;
  places.reserve(codes.size());
  std::string before;
  for (uint32_t cp : codes) {
    // A glyph's place is the width of all the text before it at scale 1. At scale 1.5, places 7
    // and 14 land on pixels 11 and 21, each rounded by itself.
    places.push_back(penUnits + static_cast<float>(Measure(run.face, before)));
    AppendUtf8(before, cp);
  }
  TTF_Font* face = drawn.Use();
  const int y = baseline - TTF_FontAscent(face);
  for (size_t i = 0; i < codes.size(); ++i) {
    const uint32_t cp = codes[i];
    const float at = places[i];
    if (cp == ' ') continue;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance);
    if (SDL_Surface* glyph = TTF_RenderGlyph32_Blended(face, cp, white)) {
      // A glyph reaching left of its pen starts its picture there.
      Composite(bitmap, glyph,
                lineX + static_cast<int>(std::lround(at * scale)) + std::min(0, minx), y);
      SDL_FreeSurface(glyph);
    }
  }
}

}  // namespace

TextBitmap RenderText(FontLibrary& fonts, const TextRequest& request) {
  TextBitmap out;
  const TextLayoutResult layout = LayoutText(fonts, request);
  const float s = request.scale;
  auto faceOf = [&](const TextRun& run) {
    const int px = PixelSize(static_cast<float>(run.size), s);
    return run.fallback ? fonts.Fallback(request.fontPath, px, run.italic)
                        : fonts.Face(request.fontPath, px, run.italic);
  };
  // Heights come from the faces that draw, in pixels; widths from the layout, in units.
  std::vector<TextLine> lines = layout.lines;
  const FontFace base =
      fonts.Face(request.fontPath, PixelSize(static_cast<float>(layout.size), s), false);
  const int height = MeasureVertical(lines, base, request.lineSpacing, faceOf);
  const int width = static_cast<int>(std::ceil(static_cast<float>(layout.width) * s));
  // Slanted glyphs can lean out past their advance, so italic labels get a quarter of their height
  // as extra room: 10 pixels for a height of 40.
  const int slack = layout.italic ? std::max(2, height / 4) : 1;
  const int w = std::min(width + slack, kMaxBitmapSide);
  const int h = std::min(height, kMaxBitmapSide);
  if (layout.width <= 0 || h <= 0) return out;
  const float boxW = request.box.x * s, boxH = request.box.y * s;
  float ha = 0;
  Horizontal(request.alignment, ha);
  const float top = std::floor(Vertical(request.alignment) * (boxH - static_cast<float>(height)));
  float left = 1e30f;
  std::vector<float> lineX;
  for (const TextLine& line : lines) {
    lineX.push_back(std::floor(ha * (boxW - static_cast<float>(line.width) * s)));
    left = std::min(left, lineX.back());
  }
  SDL_Surface* bitmap = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!bitmap) return out;
  // The alpha must start at zero because Composite joins with what is there; the white matches the
  // glyphs, so filtered edges do not darken.
  SDL_FillRect(bitmap, nullptr, 0x00FFFFFFu);
  SDL_LockSurface(bitmap);
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    float pen = 0;
    for (const TextRun& run : line.runs) {
      // A run without a face is skipped, but the pen still moves on by its width, so later runs
      // keep their place.
      if (const FontFace face = faceOf(run))
        DrawRun(bitmap, run, face, s, static_cast<int>(lineX[i] - left), pen,
                line.top + line.ascent);
      pen += static_cast<float>(run.width);
    }
  }
  SDL_UnlockSurface(bitmap);
  out.surface = bitmap;
  out.left = (left - boxW * 0.5f) / s;
  out.right = (left + w - boxW * 0.5f) / s;
  // Turns pixels down from the box's top into units up from its centre: at scale 2, a box 200
  // pixels high with top 50 and h 100 gives 25 and -25.
  out.top = (boxH * 0.5f - top) / s;
  out.bottom = (boxH * 0.5f - top - h) / s;
  return out;
}

}  // namespace cardorin
