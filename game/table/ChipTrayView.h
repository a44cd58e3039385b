#pragma once
// The chip tray follows the wallet: its chips take taps only between rounds, and it slides
// below the screen while a round is dealt (see TableFurniture.h). It sits on the tray's node.
#include <string>

#include "cardorin/Component.h"
#include "cardorin/Math.h"

namespace cardorin {

class Wallet;

class ChipTrayView : public Component {
 public:
  // Subscribes to `wallet`, which must outlive the announcements it makes; `screenSize` in
  // layout units places the tray.
  ChipTrayView* Init(Wallet& wallet, Vec2 screenSize);

 private:
  void Redraw(const std::string& cause);

  Vec2 screen_;
};

}  // namespace cardorin
