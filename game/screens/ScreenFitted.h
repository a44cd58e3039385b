#pragma once
// A view whose place or size follows the screen's metrics: when the screen changes, the
// controller measures it again and then asks each of these under its panels to fit itself to
// the new metrics (see GameController::OnScreenResized).
#include "ScreenMetrics.h"
#include "cardorin/Component.h"

namespace cardorin {

class ScreenFitted : public Component {
 public:
  virtual void Refit(const ScreenMetrics& screen) = 0;
};

// A backdrop over the whole screen (a popup's or a black screen's); with `panel`, the popup
// panel on it stays at the centre of the safe area above the banner.
class ScreenBackdrop : public ScreenFitted {
 public:
  ScreenBackdrop* Init(Node* panel);
  void Refit(const ScreenMetrics& screen) override;

 private:
  Node* panel_ = nullptr;  // a child of the backdrop's node, so it lives as long
};

}  // namespace cardorin
