#pragma once
// A text label. The `<i>` and `<size=N>` markup is kept as given; the renderer interprets it.
#include <memory>
#include <string>

#include "cardorin/Graphic.h"
#include "cardorin/Resources.h"

namespace cardorin {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::shared_ptr<Font> font;  // null: the platform's default font
  int fontSize = 14;
  bool bestFit = false;  // shrink to fit the node's box, down to minSize
  int minSize = 10;
  int maxSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
};

const char* TextAnchorName(TextAnchor a);

}  // namespace cardorin
