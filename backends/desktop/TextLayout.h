#pragma once
// Lays out a label with SDL2_ttf and draws it into a white picture whose alpha holds the
// glyphs (the renderer tints it with the label's colour): markup, word wrap inside the box,
// line spacing, the nine alignments, best fit, and the fallback face for missing glyphs.
#include <SDL.h>

#include <string>
#include <vector>

#include "FontLibrary.h"
#include "cardorin/Math.h"
#include "cardorin/Text.h"

namespace cardorin {

struct TextRequest {
  std::string markup;
  std::string fontPath;  // empty: the default font
  int fontSize = 14;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  Vec2 box;         // layout units
  float scale = 1;  // target pixels per layout unit

  static TextRequest Of(const Text& text, Vec2 box, float scale);
  // Equal keys draw equal pictures.
  std::string Key() const;
};

// Runs, lines and sizes are in layout units: the label is laid out with the faces of scale 1,
// so every window scale wraps, fits and spaces it alike and only the drawing is scaled.
struct TextRun {
  FontFace face;  // at the size in layout units
  std::string utf8;
  int width = 0;
  int size = 0;  // the face's size in layout units
  bool italic = false;
  bool fallback = false;
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;
  int ascent = 0;
  int height = 0;
  int skip = 0;  // distance to the next line's top before line spacing
  int top = 0;   // from the top of the text
  bool hasWord = false;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  int size = 0;  // the font size chosen (best fit's pick)
  int width = 0, height = 0;
  bool italic = false;
  bool fits = true;
};

// The lines of the label in layout units, sized by best fit when it is on.
TextLayoutResult LayoutText(FontLibrary& fonts, const TextRequest& request);

struct TextBitmap {
  SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller; null when nothing shows
  // Where the picture goes, in the node's layout units around its centre (y up).
  float left = 0, right = 0, bottom = 0, top = 0;
};

TextBitmap RenderText(FontLibrary& fonts, const TextRequest& request);

}  // namespace cardorin
