/*
 * Moves the tray and sets whether its chips take taps on each wallet cause that has a furniture
 * place, and keeps the round's stage so that a screen change can work out the place again.
 */
#include "ChipTrayView.h"

#include <algorithm>

#include "TableFurniture.h"
#include "Wallet.h"
#include "cardorin/Button.h"
#include "cardorin/Node.h"
#include "cardorin/Object.h"

namespace cardorin {

ChipTrayView* ChipTrayView::Init(Wallet& wallet, Vec2 screenSize) {
  screen_ = screenSize;
  wallet.Subscribe([self = Ref<ChipTrayView>(this)](const std::string& cause) {
    if (ChipTrayView* view = self.get()) view->Redraw(cause);
  });
  return this;
}

void ChipTrayView::Redraw(const std::string& cause) {
  const std::optional<FurniturePlace> place = FurniturePlaceFor(cause);
  if (!place) return;
  for (Button* chip : node()->GetComponentsInChildren<Button>(true))
    chip->interactable = !place->inRound;
  // Stored before the call to Target(), which reads it.
  inRound_ = place->inRound;
  MoveNode(node(), Target(), place->animated);
}

void ChipTrayView::Refit(const ScreenMetrics& screen) {
  screen_ = screen.size();
  MoveNode(node(), Target(), false);
}

Vec3 ChipTrayView::Target() const {
  const Vec2 win = screen_;
  // Between rounds a height of 1100 gives -297, while 1334 would give -414 and is held at -367.
  return {0, inRound_ ? -150 - win.y / 2 : std::max(-win.y / 2 + 253, -367.0f), 0};
}

}  // namespace cardorin
