#pragma once
// Clips the node's descendants to its rectangle, for drawing and for taps.
#include "cardorin/Component.h"

namespace cardorin {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace cardorin
