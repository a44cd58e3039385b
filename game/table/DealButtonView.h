#pragma once
// The deal button's look follows the wallet: with chips on the bet spot it offers "DEAL"; with
// none it offers the last round's stake again ("REBET") while there is one; once the player
// declines to repeat a stake they cannot afford, it shows a dimmed "DEAL" that takes no tap
// until a chip is staked. It moves aside while a round is dealt (see TableFurniture.h). It sits
// on the button's node beside its LabeledButton.
#include <string>

#include "ScreenFitted.h"
#include "cardorin/Math.h"

namespace cardorin {

class LabeledButton;
class Wallet;

class DealButtonView : public ScreenFitted {
 public:
  // Subscribes to `wallet`, which must outlive the announcements it makes; `screenSize` in
  // layout units places the button.
  DealButtonView* Init(LabeledButton* button, Wallet& wallet, Vec2 screenSize);
  // At once at its place for the round's stage on the changed screen.
  void Refit(const ScreenMetrics& screen) override;

 private:
  void Redraw(const std::string& cause);
  Vec3 Target() const;

  LabeledButton* button_ = nullptr;
  Wallet* wallet_ = nullptr;
  Vec2 screen_;
  bool inRound_ = false;
};

}  // namespace cardorin
