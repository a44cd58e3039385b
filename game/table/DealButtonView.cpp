#include "DealButtonView.h"

#include "LabeledButton.h"
#include "TableFurniture.h"
#include "Wallet.h"
#include "cardorin/Object.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

DealButtonView* DealButtonView::Init(LabeledButton* button, Wallet& wallet, Vec2 screenSize) {
  screen_ = screenSize;
  button_ = button;
  wallet_ = &wallet;
  wallet.Subscribe([self = Ref<DealButtonView>(this)](const std::string& cause) {
    if (DealButtonView* view = self.get()) view->Redraw(cause);
  });
  return this;
}

// The round's steps move it; the bet spot's changes redraw it; credits leave it as it is.
void DealButtonView::Redraw(const std::string& cause) {
  if (const std::optional<FurniturePlace> place = FurniturePlaceFor(cause)) {
    inRound_ = place->inRound;
    MoveNode(node(), Target(), place->animated);
    return;
  }
  if (cause == "forget") {
    button_->ChangeButtonImage("Images/common/bt_circle_red");
    button_->SetLabel("DEAL", Color{1, 1, 1, 0.75f}, 0);
    button_->SetInteractable(false);
    return;
  }
  if (cause != "stake") return;
  if (wallet_->Bet() > 0) {
    button_->ChangeButtonImage("Images/common/bt_circle_red");
    button_->SetLabel("DEAL", Color{1, 1, 1, 1}, 0);
  } else {
    // The label keeps its colour: a dimmed "DEAL" stays dimmed until a chip is staked.
    const bool remembered = GetPlatform().prefs().GetInt("Bet", 0) > 0;
    button_->ChangeButtonImage(remembered ? "Images/common/bt_circle_blue"
                                          : "Images/common/bt_circle_red");
    button_->SetLabel(remembered ? "REBET" : "DEAL", 0);
  }
  button_->SetInteractable(true);
}

void DealButtonView::Refit(const ScreenMetrics& screen) {
  screen_ = screen.size();
  MoveNode(node(), Target(), false);
}

Vec3 DealButtonView::Target() const {
  return {inRound_ ? screen_.x - 80 : screen_.x / 2 - 80, -160, 0};
}

}  // namespace cardorin
