// The confirm and alert dialogs: modal popups on top of the base panel, shown at once and gone
// at the end of the frame their button is tapped in. Each dimming backdrop swallows the taps to
// everything beneath it, so stacked dialogs answer only from the top.
#include <memory>
#include <vector>

#include "GameController.h"
#include "cardorin/Button.h"
#include "cardorin/Node.h"
#include "cardorin/Object.h"

namespace cardorin {
namespace {

using GC = GameController;

constexpr ImageType kSliced = ImageType::Sliced;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBackdrop{0, 0, 0, 0.25f};
constexpr Color kTitleColour{1, 1, 0.5f, 1};
constexpr Color kTitleOutline{0, 0.25f, 0, 1};
constexpr Color kBodyOutline{0, 0.5f, 0, 1};
constexpr Color kCaptionOutline{0, 0, 0.25f, 1};
constexpr const char* kButtonPicture = "Images/common/bt_blue";

Node* Place(Node* node, Node* parent, Vec2 position) {
  node->SetParent(parent);
  node->localPosition = {position.x, position.y, 0};
  return node;
}

Node* AddLabel(Node* parent, const std::string& name, const std::string& text, int size,
               Color colour, Vec2 box, Vec2 position, Color outline) {
  Node* label =
      GC::CreateLabel(name, GC::FONT_BOLD, text, size, colour, box, TextAnchor::MiddleCenter, 1);
  GC::AddOutline(Place(label, parent, position), outline);
  return label;
}

// The backdrop over the whole screen and, on it, the popup with its title and body. Returns
// the popup.
Node* BuildPopup(GameController& gc, const std::string& backdropName, float popupWidth,
                 const std::string& title, const std::string& body, Node*& backdrop) {
  backdrop = GC::CreateImage(backdropName, "", GC::winSize, kBackdrop, kSliced);
  Place(backdrop, gc.basePanel, {0, 0});
  backdrop->SetAsLastSibling();
  Node* popup = GC::CreateImage("Popup", "Images/common/popup_bg", {popupWidth, 536}, kSliced);
  Place(popup, backdrop, {gc.safePosition.x, gc.safePosition.y + gc.bannerHeight * 0.5f});
  AddLabel(popup, "Title", title, 42, kTitleColour, {440, 100}, {0, 120}, kTitleOutline);
  AddLabel(popup, "Body", body, 35, kWhite, {400, 200}, {0, 10}, kBodyOutline);
  return popup;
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
    controller->PlaySound(GC::clickClip, 0);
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
    controller->PlaySound(GC::clickClip, 0);
    if (callback) callback();
    if (backdrop) Destroy(backdrop.get());
  }
};

Button* AddDialogButton(Node* popup, const std::string& name, Vec2 size, Vec2 position, Action tap,
                        const std::string& labelName, const std::string& caption, Vec2 captionBox) {
  Node* node =
      Place(GC::CreateButton(name, kButtonPicture, size, std::move(tap), "", ""), popup, position);
  AddLabel(node, labelName, caption, 35, kWhite, captionBox, {0, 0}, kCaptionOutline);
  return node->GetComponent<Button>();
}

}  // namespace

void GameController::ShowConfirm(const std::string& title, const std::string& body,
                                 const std::string& ok, const std::string& no,
                                 BoolAction callback) {
  if (!basePanel) return;
  Node* backdrop = nullptr;
  Node* popup = BuildPopup(*this, "Confirm", 636, title, body, backdrop);
  auto record = std::make_shared<ConfirmRecord>();
  record->controller = this;
  record->callback = std::move(callback);
  record->backdrop = backdrop;
  record->buttons.push_back(AddDialogButton(popup, "OK", {200, 80}, {107, -120},
                                            [record] { record->Answer(true); }, "OK", ok,
                                            {200, 55}));
  record->buttons.push_back(AddDialogButton(popup, "CANCEL", {200, 80}, {-107, -120},
                                            [record] { record->Answer(false); }, "NO", no,
                                            {200, 55}));
}

void GameController::ShowAlert(const std::string& title, const std::string& body,
                               const std::string& ok, Action callback, const std::string& icon) {
  if (!basePanel) return;
  Node* backdrop = nullptr;
  Node* popup = BuildPopup(*this, "Alert", 656, title, body, backdrop);
  if (!icon.empty()) {
    popup->FindChild("Body")->localPosition = {0, -30, 0};
    Place(CreateImage("Icon", icon, {0, 0}, kSliced), popup, {0, 30});
  }
  auto record = std::make_shared<AlertRecord>();
  record->controller = this;
  record->callback = std::move(callback);
  record->backdrop = backdrop;
  record->button = AddDialogButton(popup, "OK", {240, 80}, {0, -120}, [record] { record->Close(); },
                                   "OK", ok, {300, 55});
}

}  // namespace cardorin
