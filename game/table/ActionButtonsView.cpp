/*
 * Moves the action buttons between their round positions and their parked ones, and sets which of
 * them take taps. The two concerns arrive separately: wallet announcements go through Place to
 * MoveTo, while the round's Choices changes go to ShowChoices. inRound_ remembers the last stage,
 * so Refit can place the buttons again after a screen change without a new announcement.
 */
#include "ActionButtonsView.h"

#include "RoundModel.h"
#include "TableFurniture.h"
#include "Wallet.h"
#include "cardorin/Button.h"
#include "cardorin/Node.h"
#include "cardorin/Object.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

// Where each button stands during a round; between rounds it is parked as far beyond the half
// screen width, on its own side.
constexpr float kShownX[ActionButtonsView::kButtonCount] = {245, 115, -100, -250};

// With winWidth 720, index 0 parks at 245 + 360 = 605 and index 2 at -100 - 360 = -460, both
// beyond the half width of 360.
float ParkedX(int index, float winWidth) {
  const float offset = kShownX[index];
  return offset + (offset > 0 ? 1 : -1) * winWidth / 2;
}

}  // namespace

ActionButtonsView* ActionButtonsView::Init(std::vector<Button*> buttons, Wallet& wallet,
                                           RoundModel& round, float screenWidth) {
  buttons_ = std::move(buttons);
  round_ = &round;
  screenWidth_ = screenWidth;
  // Null buttons are skipped, and buttons past kButtonCount are left alone because kShownX has no
  // place for them.
  for (int i = 0; i < static_cast<int>(buttons_.size()) && i < kButtonCount; ++i)
    if (Button* button = buttons_[i]) button->node()->localPosition.x = ParkedX(i, screenWidth_);
  Ref<ActionButtonsView> self(this);
  wallet.Subscribe([self](const std::string& cause) {
    if (ActionButtonsView* view = self.get()) view->Place(cause);
  });
  round.Subscribe([self](RoundModel::Change change) {
    if (ActionButtonsView* view = self.get(); view && change == RoundModel::Change::Choices)
      view->ShowChoices();
  });
  // Applies the current choices now instead of waiting for the next change.
  ShowChoices();
  return this;
}

Button* ActionButtonsView::ButtonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[index];
}

void ActionButtonsView::Place(const std::string& cause) {
  const std::optional<FurniturePlace> place = FurniturePlaceFor(cause);
  // A cause without a furniture place leaves both inRound_ and the buttons unchanged.
  if (!place) return;
  inRound_ = place->inRound;
  MoveTo(place->animated);
}

void ActionButtonsView::Refit(const ScreenMetrics& screen) {
  screenWidth_ = screen.size().x;
  MoveTo(false);
}

void ActionButtonsView::MoveTo(bool animated) {
  for (int i = 0; i < static_cast<int>(buttons_.size()) && i < kButtonCount; ++i) {
    Button* button = buttons_[i];
    if (!button) continue;
    const float x = inRound_ ? kShownX[i] : ParkedX(i, screenWidth_);
    Node* node = button->node();
    // The tween below is aimed at x in this case too; otherwise a slide still running would carry
    // the button on to its old target.
    if (!animated) node->localPosition.x = x;
    // Along x only: the button board's arc owns the heights.
    if (Tween* tween = node->GetComponent<Tween>()) tween->SlideXTo(0.5f, x, 0);
  }
}

void ActionButtonsView::ShowChoices() {
  const PlayerChoices& choices = round_->Choices();
  // The order must match buttons_, since both are read with the same index.
  const bool offered[kButtonCount] = {choices.stand, choices.hit, choices.doubleDown,
                                      choices.split};
  for (int i = 0; i < static_cast<int>(buttons_.size()) && i < kButtonCount; ++i)
    if (Button* button = buttons_[i]) button->interactable = offered[i];
}

}  // namespace cardorin
