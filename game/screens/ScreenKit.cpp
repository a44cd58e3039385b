/*
 * Builds the nodes that screens and dialogs are made of, hanging them under a parent through
 * Place. OpenPopup puts a backdrop on the base panel and a panel on the backdrop, then adds the
 * ScreenBackdrop that refits both later. Callers fill the returned panel with labels and a close
 * button.
 */
#include "ScreenKit.h"

#include <utility>

#include "ScreenFitted.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"

namespace cardorin {

Node* Place(Node* node, Node* parent, Vec2 position) {
  node->SetParent(parent);
  node->localPosition = {position.x, position.y, 0};
  return node;
}

Node* AddLabel(Node* parent, const std::string& name, const std::string& text, Vec2 position,
               const LabelStyle& s) {
  Node* label = GameController::CreateLabel(name, s.font, text, s.size, s.colour, s.box, s.anchor,
                                            s.lineSpace);
  GameController::AddOutline(Place(label, parent, position), s.outline);
  return label;
}

std::string ScreenTitle(const std::string& words) {
  return "<size=65>\u2660</size> " + words + " <size=65>\u2660</size>";
}

PopupFrame OpenPopup(GameController& gc, const PopupSpec& spec) {
  PopupFrame frame;
  const ScreenMetrics& screen = gc.metrics();
  frame.backdrop =
      GameController::CreateImage(spec.name, "", screen.size(), spec.backdrop, ImageType::Sliced);
  Place(frame.backdrop, gc.basePanel(), {0, 0});
  frame.backdrop->SetAsLastSibling();
  frame.panel =
      GameController::CreateImage("Popup", theme::kPopupPicture, spec.size, ImageType::Sliced);
  Place(frame.panel, frame.backdrop, PopupCentre(screen));
  frame.backdrop->AddComponent<ScreenBackdrop>()->Init(frame.panel);
  return frame;
}

// Half the banner's height up is the middle of what the banner leaves free: with the safe centre
// at y 0 and a banner of 100, the panel stands at y 50.
Vec2 PopupCentre(const ScreenMetrics& screen) {
  return {screen.safeCentre().x, screen.safeCentre().y + screen.bannerHeight() * 0.5f};
}

Node* AddCloseButton(Node* panel, Vec2 position, Vec2 size, Action tap) {
  return Place(
      GameController::CreateButton("Close", theme::kClosePicture, size, std::move(tap), "", ""),
      panel, position);
}

}  // namespace cardorin
