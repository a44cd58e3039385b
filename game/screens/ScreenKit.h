#pragma once
// The screen kit every screen and dialog builds with: the theme (colours, fonts, pictures),
// labels described by named fields, and the one popup frame (backdrop, panel, title, close
// button).
//
//   PopupFrame frame = OpenPopup(gc, {.name = "Records", .backdrop = theme::kScreenBackdrop,
//                                     .size = {636, 836}});
//   AddLabel(frame.panel, "Title", "RECORDS", {0, 280}, theme::kTitle);
#include <string>

#include "GameController.h"
#include "cardorin/Math.h"
#include "cardorin/Text.h"

namespace cardorin {

namespace theme {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kTitleColour{1, 1, 0.5f, 1};
constexpr Color kTitleOutline{0, 0.25f, 0, 1};
constexpr Color kBodyOutline{0, 0.5f, 0, 1};
constexpr Color kCaptionOutline{0, 0, 0.25f, 1};
constexpr Color kScreenBackdrop{0, 0, 0, 0.5f};
constexpr Color kDialogBackdrop{0, 0, 0, 0.25f};

constexpr const char* kPopupPicture = "Images/common/popup_bg";
constexpr const char* kClosePicture = "Images/common/bt_close";
constexpr const char* kBlueButtonPicture = "Images/common/bt_blue";

}  // namespace theme

// How a label looks; its name, text and place are given at the call.
struct LabelStyle {
  const char* font = GameController::kFontBold;
  int size = 35;
  Color colour = theme::kWhite;
  Vec2 box;
  Color outline = theme::kCaptionOutline;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpace = 1;
};

namespace theme {

// A screen's title line: "<size=65>♠</size> RECORDS <size=65>♠</size>" and its look.
constexpr LabelStyle kScreenTitle{
    .size = 50, .colour = kTitleColour, .box = {440, 100}, .outline = kTitleOutline};

}  // namespace theme

// Puts `node` under `parent` at `position` (its z at 0); returns the node.
Node* Place(Node* node, Node* parent, Vec2 position);

// An outlined label under `parent`.
Node* AddLabel(Node* parent, const std::string& name, const std::string& text, Vec2 position,
               const LabelStyle& style);

// The suits around a screen's title.
std::string ScreenTitle(const std::string& words);

struct PopupSpec {
  std::string name;  // the backdrop's node name, the screen's name in driver paths
  Color backdrop = theme::kScreenBackdrop;
  Vec2 size;  // of the "Popup" panel
};

struct PopupFrame {
  Node* backdrop = nullptr;  // over the whole screen, the last child of the base panel
  Node* panel = nullptr;     // "Popup", centred on the safe area above the banner
};

// The frame every screen and dialog opens in; it follows a screen that changes size.
PopupFrame OpenPopup(GameController& gc, const PopupSpec& spec);
// Where a popup's panel stands: the centre of the safe area above the banner.
Vec2 PopupCentre(const ScreenMetrics& screen);

// The "Close" button at `position` on the panel; `size` {0, 0} keeps the picture's own.
Node* AddCloseButton(Node* panel, Vec2 position, Vec2 size, Action tap);

}  // namespace cardorin
