#pragma once
// One frame's drawing, built from the scene and then handed to a backend's renderer. Positions
// are in the target's pixels (origin at the top-left, y down); texture coordinates run from 0
// to 1 with v = 0 at the picture's top row.
#include <memory>
#include <vector>

#include "cardorin/Math.h"
#include "cardorin/Resources.h"

namespace cardorin {

class Text;

struct DrawVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// An axis-aligned clip rectangle in target pixels.
struct ClipRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// A label to lay out and draw: the backend owns fonts, so it places the glyphs.
struct TextDraw {
  const Text* text = nullptr;  // valid for the frame the list was built in
  Affine toTarget;             // the node's own layout units to target pixels
  Vec2 box;                    // the node's size in layout units
  Vec2 offset;                 // moves the whole text, in the node's units (outline copies)
  Color color;                 // the colour of this copy, fade included
};

struct DrawCommand {
  std::shared_ptr<Sprite> sprite;  // null: the vertices' own colour
  size_t firstVertex = 0;
  size_t vertexCount = 0;  // triangles, three vertices each
  int clip = -1;           // index into DrawList::clips, -1 when unclipped
  int text = -1;           // index into DrawList::texts for a label, -1 for a picture
};

struct DrawList {
  std::vector<DrawVertex> vertices;
  std::vector<DrawCommand> commands;
  std::vector<ClipRect> clips;
  std::vector<TextDraw> texts;

  void Clear() {
    vertices.clear();
    commands.clear();
    clips.clear();
    texts.clear();
  }
};

}  // namespace cardorin
