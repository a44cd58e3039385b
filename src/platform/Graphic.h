#pragma once
// The one drawable of a node: an image or a text.
#include "Component.h"
#include "Math.h"

namespace cardorin {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;  // a tap target: taps stop here
};

}  // namespace cardorin
