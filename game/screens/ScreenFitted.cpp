/*
 * Stretches a backdrop over the whole screen and puts its panel back at the popup centre.
 */
#include "ScreenFitted.h"

#include "ScreenKit.h"
#include "cardorin/Node.h"

namespace cardorin {

ScreenBackdrop* ScreenBackdrop::Init(Node* panel) {
  panel_ = panel;
  return this;
}

void ScreenBackdrop::Refit(const ScreenMetrics& screen) {
  node()->size = screen.size();
  if (panel_) Place(panel_, node(), PopupCentre(screen));
}

}  // namespace cardorin
