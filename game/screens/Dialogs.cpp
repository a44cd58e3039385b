// The confirm and alert dialogs: modal popups on top of the base panel, shown at once and gone
// at the end of the frame their button is tapped in. Each dimming backdrop swallows the taps to
// everything beneath it, so stacked dialogs answer only from the top.
#include <memory>
#include <vector>

#include "GameController.h"
#include "ScreenKit.h"
#include "cardorin/Button.h"
#include "cardorin/Node.h"
#include "cardorin/Object.h"

namespace cardorin {
namespace {

using GC = GameController;

constexpr ImageType kSliced = ImageType::Sliced;

// The popup of a dialog with its title and body; the backdrop is the frame's.
PopupFrame OpenDialog(GameController& gc, const std::string& name, float width,
                      const std::string& title, const std::string& body) {
  const PopupFrame frame =
      OpenPopup(gc, {.name = name, .backdrop = theme::kDialogBackdrop, .size = {width, 536}});
  AddLabel(frame.panel, "Title", title, {0, 120},
           {.size = 42,
            .colour = theme::kTitleColour,
            .box = {440, 100},
            .outline = theme::kTitleOutline});
  AddLabel(frame.panel, "Body", body, {0, 10}, {.box = {400, 200}, .outline = theme::kBodyOutline});
  return frame;
}

// What a confirm dialog's two buttons share.
struct ConfirmRecord {
  GameController* controller;
  BoolAction callback;
  Ref<Node> backdrop;
  std::vector<Ref<Button>> buttons;

  void Answer(bool yes) {
    for (auto& b : buttons)
      if (b) b->interactable = false;  // a second tap in this frame finds them disabled
    controller->PlaySound(Effect::Click, 0);
    if (callback) callback(yes);
    if (backdrop) Destroy(backdrop.get());
  }
};

// What an alert's button holds.
struct AlertRecord {
  GameController* controller;
  Action callback;
  Ref<Node> backdrop;
  Ref<Button> button;

  void Close() {
    // Disabled at once: a second tap before the end of the frame must not pay twice.
    if (button) button->interactable = false;
    controller->PlaySound(Effect::Click, 0);
    if (callback) callback();
    if (backdrop) Destroy(backdrop.get());
  }
};

Button* AddDialogButton(Node* popup, const std::string& name, Vec2 size, Vec2 position, Action tap,
                        const std::string& labelName, const std::string& caption, Vec2 captionBox) {
  Node* node =
      Place(GC::CreateButton(name, theme::kBlueButtonPicture, size, std::move(tap), "", ""), popup,
            position);
  AddLabel(node, labelName, caption, {0, 0}, {.box = captionBox});
  return node->GetComponent<Button>();
}

}  // namespace

void GameController::ShowConfirm(const std::string& title, const std::string& body,
                                 const std::string& ok, const std::string& no,
                                 BoolAction callback) {
  if (!basePanel_) return;
  const PopupFrame frame = OpenDialog(*this, "Confirm", 636, title, body);
  Node* popup = frame.panel;
  auto record = std::make_shared<ConfirmRecord>();
  record->controller = this;
  record->callback = std::move(callback);
  record->backdrop = frame.backdrop;
  record->buttons.push_back(AddDialogButton(popup, "OK", {200, 80}, {107, -120},
                                            [record] { record->Answer(true); }, "OK", ok,
                                            {200, 55}));
  record->buttons.push_back(AddDialogButton(popup, "CANCEL", {200, 80}, {-107, -120},
                                            [record] { record->Answer(false); }, "NO", no,
                                            {200, 55}));
}

void GameController::ShowAlert(const std::string& title, const std::string& body,
                               const std::string& ok, Action callback, const std::string& icon) {
  if (!basePanel_) return;
  const PopupFrame frame = OpenDialog(*this, "Alert", 656, title, body);
  Node* popup = frame.panel;
  if (!icon.empty()) {
    popup->FindChild("Body")->localPosition = {0, -30, 0};
    Place(CreateImage("Icon", icon, {0, 0}, kSliced), popup, {0, 30});
  }
  auto record = std::make_shared<AlertRecord>();
  record->controller = this;
  record->callback = std::move(callback);
  record->backdrop = frame.backdrop;
  record->button = AddDialogButton(popup, "OK", {240, 80}, {0, -120}, [record] { record->Close(); },
                                   "OK", ok, {300, 55});
}

}  // namespace cardorin
