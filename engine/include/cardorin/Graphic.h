#pragma once
// The one drawable of a node: an image or a text.
#include "cardorin/Component.h"
#include "cardorin/Math.h"

namespace cardorin {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;  // a tap target: taps stop here
  float fadeAlpha = 1;        // a toggle's show or hide, multiplied into the colour when drawn
};

}  // namespace cardorin
