#pragma once
// The chip tray follows the wallet: its chips take taps only between rounds, and it slides
// below the screen while a round is dealt (see TableFurniture.h). It sits on the tray's node.
#include <string>

#include "cardorin/Component.h"

namespace cardorin {

class Wallet;

class ChipTrayView : public Component {
 public:
  // Subscribes to `wallet`, which must outlive the announcements it makes.
  ChipTrayView* Init(Wallet& wallet);

 private:
  void Redraw(const std::string& cause);
};

}  // namespace cardorin
