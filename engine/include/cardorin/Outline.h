#pragma once
// An outline around the node's text or image.
#include "cardorin/Component.h"
#include "cardorin/Math.h"

namespace cardorin {

class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

}  // namespace cardorin
