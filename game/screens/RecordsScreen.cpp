// The records screen: the lifetime statistics read from the preference store when it opens,
// and the way to the online leaderboard.
#include <cstdio>
#include <string>

#include "GameController.h"
#include "Preferences.h"
#include "StoredDateTime.h"
#include "cardorin/Clock.h"
#include "cardorin/Culture.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

using GC = GameController;

constexpr ImageType kSliced = ImageType::Sliced;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kRowOutline{0, 0.5f, 0, 1};
constexpr Color kCaptionOutline{0, 0, 0.25f, 1};

Node* Place(Node* node, Node* parent, Vec2 position) {
  node->SetParent(parent);
  node->localPosition = {position.x, position.y, 0};
  return node;
}

Node* AddLabel(Node* parent, const std::string& name, const std::string& text, int size,
               Color colour, Vec2 box, TextAnchor anchor, Vec2 position, Color outline) {
  Node* label = GC::CreateLabel(name, GC::FONT_BOLD, text, size, colour, box, anchor, 1);
  GC::AddOutline(Place(label, parent, position), outline);
  return label;
}

DateTime UtcNow() {
  return GetPlatform().clock().UtcNow();
}

// "MMMM dd, yyyy": the culture's full month name, a two-digit day, a four-digit year.
std::string RecordDateText(DateTime t) {
  const CivilTime c = t.ToCivil();
  std::string month = GetPlatform().culture().MonthName(c.month);
  if (month.empty()) month = std::to_string(c.month);
  char rest[32];
  std::snprintf(rest, sizeof rest, " %02d, %04d", c.day, c.year);
  return month + rest;
}

}  // namespace

void GameController::ShowRecords() {
  Node* backdrop = CreateImage("Records", "", winSize, Color{0, 0, 0, 0.5f}, kSliced);
  Place(backdrop, basePanel, {0, 0});
  backdrop->SetAsLastSibling();
  Node* popup = Place(CreateImage("Popup", "Images/common/popup_bg", {636, 836}, kSliced), backdrop,
                      {safePosition.x, safePosition.y + bannerHeight * 0.5f});
  AddLabel(popup, "Title", "<size=65>\u2660</size> RECORDS <size=65>\u2660</size>", 50,
           {1, 1, 0.5f, 1}, {440, 100}, TextAnchor::MiddleCenter, {0, 280}, {0, 0.25f, 0, 1});

  // The first start always writes this key; a text that no longer reads shows today.
  const DateTime now = UtcNow();
  DateTime since = now;
  since = GetStoredDateTime(GetPlatform().prefs(), "PlayedSince", now, &GetPlatform().log());

  struct Row {
    const char* name;
    float y;
    const char* chip;
    const char* caption;
    std::string value;
  };
  const Row rows[] = {
      {"Win All", 190, "Images/chips/10", "TOTAL WINS",
       ToCashString(prefs::GetLong("WinTotal", 0), 2)},
      {"Played Since", 105, "Images/chips/1", "PLAYED SINCE", RecordDateText(since)},
      {"# of Played Rounds", 20, "Images/chips/5000", "# OF PLAYED ROUNDS",
       "x" + std::to_string(prefs::GetInt("PlayCount", 0))},
      {"# of Backjacks", -65, "Images/chips/10000", "# OF BLACKJACKS",
       "x" + std::to_string(prefs::GetInt("BlackjackCount", 0))},
      {"Best Win", -150, "Images/chips/50", "BEST WIN",
       ToCashString(prefs::GetLong("BestWin", 0), 2)},
  };
  for (const Row& r : rows) {
    Node* row =
        Place(CreateImage(r.name, "Images/common/info_bg", {420, 75}, kSliced), popup, {0, r.y});
    Place(CreateImage("Icon", r.chip, {40, 40}, kSliced), row, {-180, 10});
    AddLabel(row, "Label", r.caption, 30, kWhite, {300, 55}, TextAnchor::MiddleLeft, {0, 15},
             kRowOutline);
    AddLabel(row, "Value", r.value, 30, kGold, {390, 55}, TextAnchor::MiddleRight, {0, -15},
             kRowOutline);
  }

  Node* leaderboard = Place(CreateButton(
                                "Leaderboard", "Images/common/bt_blue", {300, 80},
                                [this] {
                                  PlaySound(clickClip, 0);
                                  Leaderboard();
                                },
                                "", ""),
                            popup, {0, -250});
  AddLabel(leaderboard, "Leaderboard", "LEADERBOARD", 35, kWhite, {400, 100},
           TextAnchor::MiddleCenter, {0, 0}, kCaptionOutline);

  Ref<Node> screen = backdrop;
  Place(CreateButton(
            "Close", "Images/common/bt_close", {0, 0},
            [this, screen] {
              PlaySound(clickClip, 0);
              if (screen) Destroy(screen.get());
            },
            "", ""),
        popup, {220, 320});
}

}  // namespace cardorin
