#pragma once
// What a tap can press: buttons and toggles. A disabled one still blocks the tap.
#include "cardorin/Component.h"

namespace cardorin {

class Selectable : public Component {
 public:
  bool interactable = true;
  bool pressed = false;  // held down right now (for press feedback)
  // The tap completed on this selectable.
  virtual void OnTap() = 0;
};

}  // namespace cardorin
