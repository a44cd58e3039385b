// The records screen: the lifetime statistics read from the preference store when it opens,
// and the way to the online leaderboard.
#include <cstdio>
#include <string>

#include "GameController.h"
#include "Preferences.h"
#include "ScreenKit.h"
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
constexpr LabelStyle kRowCaption{
    .size = 30, .box = {300, 55}, .outline = theme::kBodyOutline, .anchor = TextAnchor::MiddleLeft};
constexpr LabelStyle kRowValue{.size = 30,
                               .colour = theme::kGold,
                               .box = {390, 55},
                               .outline = theme::kBodyOutline,
                               .anchor = TextAnchor::MiddleRight};

DateTime UtcNow() {
  return GetPlatform().clock().UtcNow();
}

// "MMMM dd, yyyy": the culture's full month name, a two-digit day, a four-digit year.
std::string RecordDateText(DateTime t) {
  // The day and year come from the civil form of the time as given; no shift to the player's time
  // zone is made here, so a UTC time shows its UTC date.
  const CivilTime c = t.ToCivil();
  std::string month = GetPlatform().culture().MonthName(c.month);
  // A culture without a name for the month falls back to its number, so 7 March 2024 reads "3 07,
  // 2024" instead of starting with a blank.
  if (month.empty()) month = std::to_string(c.month);
  char rest[32];
  std::snprintf(rest, sizeof rest, " %02d, %04d", c.day, c.year);
  return month + rest;
}

}  // namespace

void GameController::ShowRecords() {
  const PopupFrame frame = OpenPopup(*this, {.name = "Records", .size = {636, 836}});
  Node* popup = frame.panel;
  AddLabel(popup, "Title", ScreenTitle("RECORDS"), {0, 280}, theme::kScreenTitle);

  // The first start always writes this key; a text that no longer reads shows today.
  const DateTime now = UtcNow();
  DateTime since = now;
  since = GetStoredDateTime(GetPlatform().prefs(), "PlayedSince", now, &GetPlatform().log());

  // `name` becomes the node's name and `caption` is the text the player reads. The value is a
  // std::string because it is built on opening, while the other texts are literals.
  struct Row {
    const char* name;
    float y;
    const char* chip;
    const char* caption;
    std::string value;
  };
  // The rows stand 85 units apart, from 190 down to -150, and the leaderboard button follows at
  // -250. A further row at that step would land at -235, on top of the button, so the layout would
  // have to move.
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
    // Caption and value share one row, 15 units above and below its middle, one aligned left and
    // the other right.
    AddLabel(row, "Label", r.caption, {0, 15}, kRowCaption);
    AddLabel(row, "Value", r.value, {0, -15}, kRowValue);
  }

  // This handler does not destroy the records screen, unlike the close button's below.
  Node* leaderboard = Place(CreateButton(
                                "Leaderboard", theme::kBlueButtonPicture, {300, 80},
                                [this] {
                                  PlaySound(Effect::Click, 0);
                                  Leaderboard();
                                },
                                "", ""),
                            popup, {0, -250});
  AddLabel(leaderboard, "Leaderboard", "LEADERBOARD", {0, 0}, {.box = {400, 100}});

  // The close handler runs long after this function has returned, so it keeps its own Ref and
  // destroys the backdrop only if it still exists.
  Ref<Node> screen = frame.backdrop;
  AddCloseButton(popup, {220, 320}, {0, 0}, [this, screen] {
    PlaySound(Effect::Click, 0);
    if (screen) Destroy(screen.get());
  });
}

}  // namespace cardorin
