// The confirm and alert dialogs: their node structure, their answers, and stacking.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Outline.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

using testing::GameSession;

// The position is read once and all the taps go there, so the node may be destroyed by the first
// of them. A null node is a fatal failure, but an ASSERT in a helper only returns from the helper:
// the calling test runs on without the tap.
void TapNode(GameSession& s, Node* n, int count = 1) {
  ASSERT_NE(n, nullptr);
  s.TapAt(n->WorldPosition(), count);
}

// Follows child names separated by slashes, so "OK/OK" finds the child OK of the child OK. A null
// start or a missing step ends the walk with null, which the callers can pass straight to the
// helpers above and below.
Node* At(Node* n, const std::string& path) {
  size_t start = 0;
  while (n && start <= path.size()) {
    const size_t slash = path.find('/', start);
    // On the last name slash is npos, and npos - start is a huge count that substr cuts to the end
    // of the string.
    n = n->FindChild(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return n;
}

// Checks a caption in full: text, font, colours, box, place and outline. The pointer checks are
// ASSERTs because the lines after them dereference the result; the rest are EXPECTs, so one run
// reports each difference.
void ExpectLabel(Node* n, const std::string& text, int size, Color colour, Vec2 box, Vec3 at,
                 Color outline) {
  ASSERT_NE(n, nullptr);
  // Adds the node's name to failures reported from here, since many labels share these lines. It
  // has to follow the null check.
  SCOPED_TRACE(n->name);
  auto* t = n->GetComponent<Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, text);
  ASSERT_NE(t->font, nullptr);
  EXPECT_EQ(t->font->path, "Fonts/Asap-Bold");
  EXPECT_EQ(t->fontSize, size);
  EXPECT_EQ(t->color, colour);
  EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(t->lineSpacing, 1);
  EXPECT_EQ(n->size, box);
  EXPECT_EQ(n->localPosition, at);
  ASSERT_NE(n->GetComponent<Outline>(), nullptr);
  EXPECT_EQ(n->GetComponent<Outline>()->effectColor, outline);
}

void ExpectButton(Node* n, Vec2 size, Vec3 at) {
  ASSERT_NE(n, nullptr);
  SCOPED_TRACE(n->name);
  ASSERT_NE(n->GetComponent<Button>(), nullptr);
  EXPECT_EQ(n->GetComponent<Image>()->sprite->path, "Images/common/bt_blue");
  EXPECT_EQ(n->size, size);
  EXPECT_EQ(n->localPosition, at);
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCaption{0, 0, 0.25f, 1};

TEST(DialogsTest, ConfirmIsBuiltAsItsEightNodes) {
  // The usable area is 1840 of 1920 pixels high, so its centre lies 40 pixels below the centre of
  // the screen.
  GameSession s({}, "en",
                GameSession::OnScreen(1080, 1920, {0, 0, 1080, 1840}, 420));  // a top cut-out
  Node* base = s.Find("BasePanel");
  s.gc().ShowConfirm("NOT ENOUGH COINS", "You don't have enough coins to bet.", "GET COINS",
                     "NOT NOW", nullptr);
  // A new dialog is the last child of the base panel, which puts it above its siblings.
  Node* backdrop = base->Child(base->ChildCount() - 1);
  ASSERT_EQ(backdrop->name, "Confirm");
  const ScreenMetrics& m = s.gc().metrics();
  EXPECT_EQ(backdrop->size, m.size());
  EXPECT_EQ(backdrop->localPosition, (Vec3{0, 0, 0}));
  EXPECT_EQ(backdrop->GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(backdrop->GetComponent<Image>()->color, (Color{0, 0, 0, 0.25f}));
  ASSERT_EQ(backdrop->ChildCount(), 1u);

  Node* popup = backdrop->Child(0);
  EXPECT_EQ(popup->name, "Popup");
  EXPECT_EQ(popup->GetComponent<Image>()->sprite->path, "Images/common/popup_bg");
  EXPECT_EQ(popup->size, (Vec2{636, 536}));
  // The popup is centred in the usable area and then raised by half the banner's height.
  EXPECT_EQ(popup->localPosition.x, m.safeCentre().x);
  EXPECT_FLOAT_EQ(popup->localPosition.y, m.safeCentre().y + m.bannerHeight() * 0.5f);
  EXPECT_LT(popup->localPosition.y, m.bannerHeight() * 0.5f) << "the cut-out moves it down";

  std::vector<std::string> names;
  for (Node* c : popup->Children()) names.push_back(c->name);
  // Compared as an ordered list, so an extra, missing or moved child fails as well.
  EXPECT_EQ(names, (std::vector<std::string>{"Title", "Body", "OK", "CANCEL"}));
  ExpectLabel(At(popup, "Title"), "NOT ENOUGH COINS", 42, {1, 1, 0.5f, 1}, {440, 100}, {0, 120, 0},
              {0, 0.25f, 0, 1});
  ExpectLabel(At(popup, "Body"), "You don't have enough coins to bet.", 35, kWhite, {400, 200},
              {0, 10, 0}, {0, 0.5f, 0, 1});
  // The buttons are 200 wide and centred at 107 and -107, so they span 7 to 207 and -207 to -7,
  // with a gap of 14 between them.
  ExpectButton(At(popup, "OK"), {200, 80}, {107, -120, 0});
  ExpectLabel(At(popup, "OK/OK"), "GET COINS", 35, kWhite, {200, 55}, {0, 0, 0}, kCaption);
  ExpectButton(At(popup, "CANCEL"), {200, 80}, {-107, -120, 0});
  ExpectLabel(At(popup, "CANCEL/NO"), "NOT NOW", 35, kWhite, {200, 55}, {0, 0, 0}, kCaption);
}

TEST(DialogsTest, ConfirmAnswersOnceAndIsGoneAtTheEndOfTheFrame) {
  // Each answer gets a fresh session, so the click count and the answers start from nothing.
  for (bool accept : {true, false}) {
    GameSession s;
    Node* base = s.Find("BasePanel");
    std::vector<bool> answers;
    s.gc().ShowConfirm("T", "B", "YES", "NO", [&](bool yes) { answers.push_back(yes); });
    Node* backdrop = base->FindChild("Confirm");
    Node* popup = backdrop->FindChild("Popup");
    Node* first = popup->FindChild(accept ? "OK" : "CANCEL");
    Node* other = popup->FindChild(accept ? "CANCEL" : "OK");
    // Both buttons, and the first again, pressed in the same frame.
    const Vec2 a = first->WorldPosition(), b = other->WorldPosition();
    // All six events are queued before a frame runs, so the later presses arrive while the dialog
    // is already answered but not yet gone. Only the first may count.
    for (Vec2 p : {a, b, a}) {
      s.scene().QueuePointer({PointerPhase::Down, p});
      s.scene().QueuePointer({PointerPhase::Up, p});
    }
    // The reference turns false when its node is destroyed; a raw pointer would be left dangling
    // and could not be tested.
    const Ref<Node> gone = backdrop;
    s.Frames(1);
    // The braces make a list of one element, so a second answer fails here as surely as a wrong
    // one.
    EXPECT_EQ(answers, std::vector<bool>{accept});
    EXPECT_EQ(s.Played("Sounds/click"), 1);
    EXPECT_FALSE(gone) << "destroyed at the end of the tap's frame";
  }
}

TEST(DialogsTest, ConfirmWithoutCallbackClosesSilentlyAndIgnoresTheBackdrop) {
  GameSession s;
  Node* base = s.Find("BasePanel");
  s.gc().ShowConfirm("T", "B", "YES", "NO", nullptr);
  Ref<Node> backdrop = base->FindChild("Confirm");
  TapNode(s, backdrop.get());  // the popup's middle, between the buttons
  EXPECT_TRUE(backdrop);
  // The popup reaches 318 to each side of its centre but only 268 up and down, so it is the height
  // of 500 that puts this tap outside.
  s.TapAt({-300, 500});  // outside the popup
  EXPECT_TRUE(backdrop);
  TapNode(s, At(backdrop.get(), "Popup/CANCEL"));
  EXPECT_FALSE(backdrop);
  // The two taps that hit no button must be silent too: the one click comes from CANCEL.
  EXPECT_EQ(s.Played("Sounds/click"), 1);
}

TEST(DialogsTest, AlertShowsItsIconAndMovesTheBodyDown) {
  struct Case {
    std::string icon;
    Vec3 body;
  };
  // Without an icon the body sits at y 10; with one it moves down by 40. The icon, 76 high at y
  // 30, reaches up to 68, just below the title's box, which ends at 120 - 50 = 70.
  for (const Case& c : {Case{"", {0, 10, 0}}, Case{"Images/chips/50", {0, -30, 0}}}) {
    GameSession s;
    Node* base = s.Find("BasePanel");
    s.gc().ShowAlert("DAILY BONUS<i>!</i>", "$50 is ready to collect.", "COLLECT", nullptr, c.icon);
    Node* backdrop = base->Child(base->ChildCount() - 1);
    ASSERT_EQ(backdrop->name, "Alert");
    EXPECT_EQ(backdrop->GetComponent<Image>()->color, (Color{0, 0, 0, 0.25f}));
    Node* popup = backdrop->FindChild("Popup");
    EXPECT_EQ(popup->size, (Vec2{656, 536}));
    // The label keeps its markup as written; the tags are not stripped when the dialog is built.
    ExpectLabel(popup->FindChild("Title"), "DAILY BONUS<i>!</i>", 42, {1, 1, 0.5f, 1}, {440, 100},
                {0, 120, 0}, {0, 0.25f, 0, 1});
    ExpectLabel(popup->FindChild("Body"), "$50 is ready to collect.", 35, kWhite, {400, 200},
                c.body, {0, 0.5f, 0, 1});
    Node* icon = popup->FindChild("Icon");
    if (c.icon.empty()) {
      EXPECT_EQ(icon, nullptr);
    } else {
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->GetComponent<Image>()->sprite->path, c.icon);
      EXPECT_EQ(icon->size, (Vec2{76, 76})) << "native size";
      EXPECT_EQ(icon->localPosition, (Vec3{0, 30, 0}));
    }
    ExpectButton(popup->FindChild("OK"), {240, 80}, {0, -120, 0});
    ExpectLabel(At(popup, "OK/OK"), "COLLECT", 35, kWhite, {300, 55}, {0, 0, 0}, kCaption);
  }
}

TEST(DialogsTest, AlertButtonRunsItsCallbackOnceForTwoTapsInAFrame) {
  GameSession s;
  Node* base = s.Find("BasePanel");
  int collected = 0;
  s.gc().ShowAlert(
      "T", "B", "COLLECT", [&] { ++collected; }, "");
  Node* ok = At(base, "Alert/Popup/OK");
  // Two taps within a frame: the second finds the alert answered already and must neither call
  // back nor click.
  TapNode(s, ok, 2);
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(s.Played("Sounds/click"), 1);
  EXPECT_EQ(base->FindChild("Alert"), nullptr);
}

TEST(DialogsTest, StackedDialogsAnswerFromTheTopOnly) {
  GameSession s;
  Node* base = s.Find("BasePanel");
  int alerts = 0;
  std::vector<bool> answers;
  s.gc().ShowConfirm("FIRST", "B", "YES", "NO", [&](bool yes) { answers.push_back(yes); });
  s.gc().ShowAlert(
      "SECOND", "B", "OK", [&] { ++alerts; }, "");
  Node* first = base->FindChild("Confirm");
  Node* second = base->FindChild("Alert");
  // The higher sibling index is what places the alert over the confirm.
  EXPECT_GT(second->SiblingIndex(), first->SiblingIndex());

  // The right end of the confirm's OK lies under the alert's popup: the tap stops there.
  const Vec2 okEnd = At(first, "Popup/OK")->WorldPosition() + Vec2{80, 0};
  // The point is 107 + 80 = 187 right of the centre: on the confirm's OK, which ends at 207, but
  // beyond the alert's own OK, which ends at 120. It is still within the alert's popup, which
  // reaches 328, so neither dialog may answer.
  s.TapAt(okEnd);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(alerts, 0);
  TapNode(s, At(second, "Popup/OK"));
  EXPECT_EQ(alerts, 1);
  ASSERT_EQ(base->FindChild("Alert"), nullptr);
  // The same point now reaches the confirm, which shows that only the alert was in the way.
  s.TapAt(okEnd);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST(DialogsTest, AnswerThatOpensAnotherDialogLeavesOnlyTheNewOne) {
  GameSession s;
  Node* base = s.Find("BasePanel");
  // The callback opens a dialog while the first is still closing, so the closing must remove its
  // own node and not whatever is on top.
  s.gc().ShowConfirm("FIRST", "B", "YES", "NO",
                     [&](bool) { s.gc().ShowAlert("NEXT", "B", "OK", nullptr, ""); });
  TapNode(s, At(base, "Confirm/Popup/OK"));
  EXPECT_EQ(base->FindChild("Confirm"), nullptr);
  Node* next = base->FindChild("Alert");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->SiblingIndex(), static_cast<int>(base->ChildCount()) - 1);
  EXPECT_EQ(At(next, "Popup/Title")->GetComponent<Text>()->text, "NEXT");
}

TEST(DialogsTest, DialogOpenedAfterTheBannerLoadedUsesItsHeight) {
  GameSession s({}, "en", GameSession::OnScreen(1080, 1920, {0, 0, 1080, 1920}, 420));
  Node* base = s.Find("BasePanel");
  s.gc().ShowAlert("BEFORE", "B", "OK", nullptr, "");
  s.gc().ResizeViews(50, true);
  s.gc().ShowAlert("AFTER", "B", "OK", nullptr, "");
  // Both dialogs are named Alert. The lookup by name gives the older one, the last child is the
  // newer.
  Node* before = At(base, "Alert/Popup");
  Node* after = At(base->Child(base->ChildCount() - 1), "Popup");
  // An open dialog keeps its place when the banner changes. With the whole screen usable, y is
  // just half the banner's height: 70 before, and 34.63 / 2 = 17.315 for the dialog opened
  // afterwards.
  EXPECT_FLOAT_EQ(before->localPosition.y, 70);
  EXPECT_NEAR(after->localPosition.y, 34.63f / 2, 0.01);
}

}  // namespace
}  // namespace cardorin
