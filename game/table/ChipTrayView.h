#pragma once
// The chip tray follows the wallet: its chips take taps only between rounds, and it slides
// below the screen while a round is dealt (see TableFurniture.h). It sits on the tray's node.
#include <string>

#include "ScreenFitted.h"
#include "cardorin/Math.h"

namespace cardorin {

class Wallet;

class ChipTrayView : public ScreenFitted {
 public:
  // Subscribes to `wallet`, which must outlive the announcements it makes; `screenSize` in
  // layout units places the tray.
  ChipTrayView* Init(Wallet& wallet, Vec2 screenSize);
  // At once at its place for the round's stage on the changed screen.
  void Refit(const ScreenMetrics& screen) override;

 private:
  void Redraw(const std::string& cause);
  Vec3 Target() const;

  Vec2 screen_;
  bool inRound_ = false;
};

}  // namespace cardorin
