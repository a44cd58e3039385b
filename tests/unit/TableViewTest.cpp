// The table view: its node table, the worked layouts, the chip tray and the wiring of its taps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ActionButtonsView.h"
#include "DriverAdapter.h"
#include "GameSession.h"
#include "HeadlessScreen.h"
#include "LabeledButton.h"
#include "cardorin/Button.h"
#include "cardorin/Countdown.h"
#include "cardorin/Image.h"
#include "cardorin/Mask.h"
#include "cardorin/PrefStore.h"
#include "cardorin/ScrollView.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

using testing::GameSession;

// Walks the path one name at a time with FindChild, so "Bet/Bet BG/Bet" is three steps down. A
// step that finds no child ends the loop and gives null, which callers check or rely on not
// happening. For the last name `slash` is npos, and substr cuts the oversized length down to the
// rest of the string.
Node* At(Node* n, const std::string& path) {
  size_t start = 0;
  while (n) {
    const size_t slash = path.find('/', start);
    n = n->FindChild(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return n;
}

// The round's stage as the driver's `state` answers it.
std::string Stage(GameSession& s) {
  return nlohmann::json::parse(DriverStateJson(s.gc()))["stage"].get<std::string>();
}

// The table as a returning player (one round played) finds it when the game starts again, with
// this balance, bonus deadline and remembered stake. The base panel of that run.
Node* BuildTable(GameSession& s, int64_t cash = 100000, int64_t bonusInSeconds = 30 * 60,
                 int32_t rememberedBet = 0) {
  // The preferences have to be written before Restart, since the run that starts there is the one
  // meant to read them.
  PrefStore& prefs = GetPlatform().prefs();
  prefs.SetInt("PlayCount", 1);
  prefs.SetInt("Bet", rememberedBet);
  const DateTime now = GetPlatform().clock().UtcNow();
  // The deadline is counted from the platform's own clock, so the timer's text is predictable: 30
  // * 60 reads 00:30:00, and a negative value gives a deadline already past.
  prefs.SetString("BonusTime", ToStoredText(now.AddTicks(bonusInSeconds * kTicksPerSecond)));
  s.gc().ClearBet();  // the first start's 5 coins, which a save would count in
  // Credits only the difference, so the balance ends at exactly `cash` whatever the wallet held
  // before. Amounts are in hundredths: 100000 shows as $1,000.00.
  s.gc().wallet.Credit("test", cash - s.gc().wallet.Cash());
  s.Restart();
  return s.Find("BasePanel");
}

// The tap goes to the node's present place on the screen, not to the node itself, so a node that
// has slid off the screen must be brought back first. A failed ASSERT leaves only this helper; the
// calling test runs on.
void TapNode(GameSession& s, Node* n) {
  ASSERT_NE(n, nullptr);
  s.TapAt(n->WorldPosition());
}

// A drag from the node's centre by `by`, over ten frames.
void Drag(GameSession& s, Node* n, Vec2 by) {
  // The start point is read once, because a dragged tray carries the node along and later readings
  // would shift the path. With `by` = {-300, 0} each frame moves the pointer 30 units further
  // left.
  const Vec2 p = n->WorldPosition();
  s.scene().QueuePointer({PointerPhase::Down, p});
  s.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    s.scene().QueuePointer({PointerPhase::Move, p + by * (static_cast<float>(i) / 10)});
    s.Frames(1);
  }
  s.scene().QueuePointer({PointerPhase::Up, p + by});
  s.Frames(1);
}

// Keeps the order of the children, so a comparison with a list checks the order of siblings as
// well as their names.
std::vector<std::string> ChildNames(Node* n) {
  std::vector<std::string> names;
  for (Node* c : n->Children()) names.push_back(c->name);
  return names;
}

// Compares world positions, so the offsets of every parent on the path count in. The tolerance of
// 0.05 units leaves room for float rounding through those parents.
void ExpectWorld(Node* base, const std::string& path, Vec2 world) {
  Node* n = At(base, path);
  ASSERT_NE(n, nullptr) << path;
  EXPECT_NEAR(n->WorldPosition().x, world.x, 0.05) << path;
  EXPECT_NEAR(n->WorldPosition().y, world.y, 0.05) << path;
}

TEST(TableViewTest, ControllerMeasuresTheScreenWhenTheSceneLoads) {
  GameSession s({}, "en", GameSession::OnScreen(1080, 1920, {0, 0, 1080, 1840}, 420));
  const ScreenMetrics& m = s.gc().metrics();
  EXPECT_NEAR(m.size().y, 1185.39f, 0.01);
  EXPECT_NEAR(m.safeSize().x, 666.78f, 0.01);
  EXPECT_NEAR(m.safeCentre().y, -24.70f, 0.01);
  EXPECT_NEAR(m.bannerHeight(), 145.9f, 0.05);
  auto* screen = dynamic_cast<HeadlessScreen*>(&GetPlatform().screen());
  ASSERT_NE(screen, nullptr);
  EXPECT_FLOAT_EQ(screen->OrthographicHalfHeight(), m.size().y / 2);
  EXPECT_EQ(screen->TargetFrameRate(), 60);
  EXPECT_EQ(s.gc().basePanel(), s.Find("BasePanel"));
  EXPECT_EQ(s.gc().bannerPanel(), s.Find("BannerPanel"));
}

// One pixel is one unit on this screen and the origin is its centre, so the visible area runs from
// -320 to 320 across and from -568 to 568 up, and the expected positions can be read off directly.
TEST(TableViewTest, WorkedLayoutOnTheDesignScreen) {
  GameSession s({}, "en",
                GameSession::OnScreen(640, 1136, {0, 0, 640, 1136},
                                      160));  // 640 x 1136, no insets, banner 100
  // The position of the cash bar below rests on this height: 100 - 568 + 38 = -430. A different
  // banner would make that later check fail for a reason that is hard to see.
  ASSERT_FLOAT_EQ(s.gc().metrics().bannerHeight(), 100);
  Node* base = BuildTable(s);
  EXPECT_EQ(ChildNames(base),
            (std::vector<std::string>{"Table", "TableBottom", "SafeBox", "Bet", "Cash",
                                      "ButtonBoard", "ChipBoard", "DealBoard"}));
  Node* bottom = At(base, "TableBottom");
  EXPECT_EQ(bottom->size, (Vec2{640, 268}));
  EXPECT_EQ(bottom->GetComponent<Image>()->type, ImageType::Sliced);
  ExpectWorld(base, "TableBottom", {0, -434});  // spans -568 to -300
  ExpectWorld(base, "TableBottom/TableBottom2", {0, -280});
  ExpectWorld(base, "SafeBox/Rule", {0, 235});
  ExpectWorld(base, "SafeBox/Options", {-275, 520});
  ExpectWorld(base, "SafeBox/Rank", {-275, 450});
  ExpectWorld(base, "SafeBox/Bonus", {-275, 380});
  ExpectWorld(base, "SafeBox/Bonus/Timer", {-275, 345});
  ExpectWorld(base, "SafeBox/Deck", {270, 538});
  EXPECT_EQ(At(base, "SafeBox/Deck")->localScale, (Vec3{0.5f, 0.5f, 0.5f}));
  ExpectWorld(base, "Bet", {0, -210});
  ExpectWorld(base, "Bet/Bet BG", {0, -120});
  ExpectWorld(base, "Cash", {0, -430});
  ExpectWorld(base, "Cash/Cash", {56, -430});
  ExpectWorld(base, "Cash/+", {225, -435});
  ExpectWorld(base, "ButtonBoard", {0, -315});
  ExpectWorld(base, "ChipBoard", {0, -315});
  ExpectWorld(base, "DealBoard", {240, -160});
  ExpectWorld(base, "DealBoard/DealButton Label", {238, -157});

  // Either felt colour is accepted, but the rule image has to belong to the felt that was chosen:
  // tt_01 goes with 40, 88, 58 and tt_02 with 38, 69, 86. A rule image without a sprite gives an
  // empty path and passes.
  const Color felt = At(base, "Table")->GetComponent<Image>()->color;
  EXPECT_TRUE(felt == Color::FromBytes(40, 88, 58) || felt == Color::FromBytes(38, 69, 86));
  const std::string rule = At(base, "SafeBox/Rule")->GetComponent<Image>()->sprite
                               ? At(base, "SafeBox/Rule")->GetComponent<Image>()->sprite->path
                               : "";
  EXPECT_TRUE(rule.empty() ||
              rule == (felt == Color::FromBytes(40, 88, 58) ? "Images/common/tt_01"
                                                            : "Images/common/tt_02"));

  // Dealt cards come out of the deck: before their first frame, the seat's and the dealer's
  // lie at the deck's top card.
  s.gc().AddBet(500);
  // No frame runs between the deal and the checks, so the cards are caught before they move. Their
  // place is 22 units left of and 22 below the deck's own position at (270, 538).
  s.gc().Deal();
  ExpectWorld(base, "Player/Card", {248, 516});
  ExpectWorld(base, "Dealer/Card", {248, 516});
}

// The extra height goes into the table bottom, whose top edge stays at -482 + 130 = -352 because
// the screen height cancels out. The rows lie 15 units below that edge, at -367, just as -315 is
// 15 below -300 on the design screen.
TEST(TableViewTest, TallScreenGrowsTheTableBottomAndStopsTheButtonRows) {
  GameSession s({}, "en",
                GameSession::OnScreen(1080, 2340, {0, 0, 1080, 2340}, 420));  // 640 x 1386.7 units
  Node* base = BuildTable(s);
  // On the design screen the same sum would give 568 - 482 + 130 = 216, less than the 268 expected
  // there, so this formula holds for tall screens only.
  const float H = 1386.667f / 2 - 482 + 130;
  EXPECT_NEAR(At(base, "TableBottom")->size.y, 341.3f, 0.05);
  ExpectWorld(base, "TableBottom", {0, H / 2 - 1386.667f / 2});
  ExpectWorld(base, "ButtonBoard", {0, -367});
  ExpectWorld(base, "ChipBoard", {0, -367});
}

TEST(TableViewTest, LabelsAndButtonsCarryTheirTextsAndFlags) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s, 123456);
  // Every path passed in must exist, because the result of At is used without a null check.
  auto text = [&](const std::string& path) { return At(base, path)->GetComponent<Text>(); };
  EXPECT_EQ(text("Cash/Cash")->text, "$1,234.56");
  EXPECT_EQ(text("Cash/Cash")->alignment, TextAnchor::MiddleRight);
  EXPECT_EQ(text("Cash/Cash")->font->path, "Fonts/Asap-Regular");
  EXPECT_EQ(text("Cash/+/+")->text, "+");
  EXPECT_EQ(text("SafeBox/Bonus/Timer")->text, "00:30:00");
  EXPECT_EQ(text("DealBoard/DealButton Label")->text, "DEAL");
  EXPECT_EQ(At(base, "DealBoard")->GetComponent<Image>()->sprite->path,
            "Images/common/bt_circle_red");
  EXPECT_NE(At(base, "DealBoard")->GetComponent<LabeledButton>(), nullptr);
  EXPECT_EQ(Stage(s), "READY");
  // The balance and bet labels follow the wallet, and the staked chip lies on the bet spot.
  EXPECT_EQ(text("Bet/Bet BG/Bet")->text, "$0");
  // The count is taken before the stake so that it is also the index of the next child: the chip
  // is expected to be appended last, under its value in hundredths.
  const size_t onSpot = At(base, "Bet")->ChildCount();
  s.gc().AddBet(500);
  EXPECT_EQ(text("Cash/Cash")->text, "$1,229.56");
  EXPECT_EQ(text("Bet/Bet BG/Bet")->text, "$5");
  ASSERT_EQ(At(base, "Bet")->ChildCount(), onSpot + 1);
  EXPECT_EQ(At(base, "Bet")->Child(onSpot)->name, "500");
  s.gc().ClearBet();

  struct Action {
    const char* node;
    const char* label;
    const char* caption;
    // With the board at x = 0, `parkedX` puts each button wholly outside the 320 units on either
    // side: Hit begins at 435 - 50 = 385, and Double ends at -420 + 75 = -345.
    float width, parkedX;
    bool interactable;
  };
  // The order of the rows matters, since row i is also compared with ButtonAt(i) of the board's
  // view.
  const Action actions[] = {{"Stand Button", "Stand", "STAND", 130, 565, true},
                            {"Hit Button", "Hit", "HIT", 100, 435, true},
                            {"Double Button", "Double", "DOUBLE", 150, -420, false},
                            {"Split Button", "Split", "SPLIT", 120, -570, false}};
  for (size_t i = 0; i < 4; ++i) {
    const Action& a = actions[i];
    Node* n = At(base, std::string("ButtonBoard/") + a.node);
    ASSERT_NE(n, nullptr) << a.node;
    EXPECT_EQ(At(base, "ButtonBoard")->GetComponent<ActionButtonsView>()->ButtonAt(i),
              n->GetComponent<Button>());
    EXPECT_EQ(n->size, (Vec2{a.width, 70}));
    EXPECT_FLOAT_EQ(n->localPosition.x, a.parkedX);
    EXPECT_EQ(n->GetComponent<Button>()->interactable, a.interactable) << a.node;
    Text* caption = n->FindChild(a.label)->GetComponent<Text>();
    EXPECT_EQ(caption->text, a.caption);
    EXPECT_EQ(caption->fontSize, 32);
    EXPECT_EQ(caption->node()->size, (Vec2{a.width, 50}));
  }
}

// With a stake of 2500 remembered, the deal button first takes it from the balance, 100000 - 2500
// = 97500, and the stage stays READY because no cards are dealt by that tap.
TEST(TableViewTest, RememberedStakeGivesTheRebetLookAndATapRepeatsIt) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s, 100000, 30 * 60, 2500);
  Node* deal = At(base, "DealBoard");
  EXPECT_EQ(deal->GetComponent<Image>()->sprite->path, "Images/common/bt_circle_blue");
  EXPECT_EQ(deal->FindChild("DealButton Label")->GetComponent<Text>()->text, "REBET");
  s.Wait(0.6);
  // Played is compared before and after the tap, so sounds made while the table was being set up
  // do not matter.
  const int clicks = s.Played("Sounds/click");
  TapNode(s, deal);
  EXPECT_EQ(s.gc().wallet.Bet(), 2500) << "the first tap repeats the stake instead of dealing";
  EXPECT_EQ(s.gc().wallet.Cash(), 97500);
  EXPECT_EQ(Stage(s), "READY");
  EXPECT_EQ(s.Played("Sounds/click"), clicks) << "no click";
}

TEST(TableViewTest, DealButtonDoesNothingWhileARoundRuns) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s);
  s.Wait(0.6);
  s.gc().AddBet(500);
  // Fixing the shoe makes the round reproducible, so that it stops at the player's turn and does
  // not depend on a random deal.
  s.gc().round.RigShoe({110, 109, 210, 207});
  TapNode(s, At(base, "DealBoard"));
  s.Wait(2);
  // The second tap proves something only while a round is running, so the test ends here if the
  // stage is another one.
  ASSERT_EQ(Stage(s), "PLAYER_DEAL");
  const int64_t cash = s.gc().wallet.Cash();
  const int64_t bet = s.gc().wallet.Bet();
  const int clicks = s.Played("Sounds/click");
  TapNode(s, At(base, "DealBoard"));
  EXPECT_EQ(s.Played("Sounds/click"), clicks);
  EXPECT_EQ(s.gc().wallet.Cash(), cash);
  EXPECT_EQ(s.gc().wallet.Bet(), bet);
  EXPECT_EQ(Stage(s), "PLAYER_DEAL");
}

TEST(TableViewTest, BonusAlreadyDueReadsFreeAtOnce) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  // The deadline is one second in the past. No frame is run after the table is built, so the text
  // must already be right when the game has started.
  Node* base = BuildTable(s, 100000, -1);
  Node* bonus = At(base, "SafeBox/Bonus");
  EXPECT_EQ(bonus->FindChild("Timer")->GetComponent<Text>()->text, "FREE<i>!</i>");
  EXPECT_EQ(bonus->GetComponent<Countdown>()->tag(), "DailyBonus");
}

TEST(TableViewTest, CountdownReachesFreeWhenTheBonusFallsDue) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s, 100000, 2);
  Text* timer = At(base, "SafeBox/Bonus/Timer")->GetComponent<Text>();
  EXPECT_EQ(timer->text, "00:00:02");
  // The extra 0.1 s carries the clock past the two-second deadline, so the result does not hang on
  // the very frame at which it falls due.
  s.Wait(2.1);
  EXPECT_EQ(timer->text, "FREE<i>!</i>");
}

// The balance of 3000000 has to cover both chips staked below, 500 and 2500000, or the last tap
// could not be told from a refused one.
TEST(TableViewTest, ChipTrayScrollsAndEachChipStakesItsValue) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s, 3000000);
  Node* tray = At(base, "ChipBoard");
  EXPECT_EQ(tray->size, (Vec2{640, 260}));
  EXPECT_FALSE(tray->GetComponent<Image>()->raycastTarget);
  ASSERT_NE(tray->GetComponent<Mask>(), nullptr);
  EXPECT_FALSE(tray->GetComponent<Mask>()->showMaskGraphic);
  auto* scroll = tray->GetComponent<ScrollView>();
  ASSERT_NE(scroll, nullptr);
  Node* panel = tray->FindChild("ChipBoard Panel");
  EXPECT_EQ(scroll->content, panel);
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  // Twelve chips at 80 units each make 960, which is 320 more than the tray shows. That surplus is
  // the distance the tray can scroll.
  EXPECT_EQ(panel->size, (Vec2{960, 120}));
  ASSERT_EQ(panel->ChildCount(), 12u);
  s.Wait(0.6);
  for (int i = 0; i < 12; ++i) {
    Node* chip = panel->Child(static_cast<size_t>(i));
    EXPECT_EQ(chip->name, "Chip#" + std::to_string(i));
    EXPECT_EQ(chip->GetComponent<Image>()->sprite->path,
              "Images/chips/" + std::to_string(GameController::kChipDenominations[i]));
    // The first centre is half a chip in from the edge, -320 + 40 = -280. By the same count the
    // last chip lies at -280 + 80 * 11 = 600, well outside the screen.
    EXPECT_NEAR(chip->WorldPosition().x, -280 + 80 * i, 0.05) << "left end on the left edge";
  }
  EXPECT_GT(panel->Child(0)->localPosition.y, 0) << "the arc lifts chips away from the middle";

  TapNode(s, panel->Child(1));  // 5 coins
  EXPECT_EQ(s.gc().wallet.Bet(), 500);
  EXPECT_EQ(s.gc().wallet.Cash(), 2999500);

  // The big chips lie off the right edge until the tray is dragged left; the drag stakes nothing.
  Node* big = panel->Child(11);
  EXPECT_GT(big->WorldPosition().x, 320);
  // The press lands on a chip at x = 40, so the test also shows that a press turning into a drag
  // does not count as a tap. Moving 300 left brings the last chip from 600 to about 300, inside
  // the right edge at 320.
  Drag(s, panel->Child(4), {-300, 0});
  // The scrolling has to come to rest first, because TapNode aims at the place where the chip is
  // at that moment.
  s.Wait(1);
  EXPECT_LT(big->WorldPosition().x, 320);
  EXPECT_EQ(s.gc().wallet.Bet(), 500);
  TapNode(s, big);
  EXPECT_EQ(s.gc().wallet.Bet(), 500 + 2500000);
}

TEST(TableViewTest, ChipTrayDealButtonAndBetSpotStepAsideWhileARoundIsDealt) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s);
  s.Wait(0.6);
  Node* tray = At(base, "ChipBoard");
  Node* deal = At(base, "DealBoard");
  Button* chip = At(base, "ChipBoard/ChipBoard Panel/Chip#1")->GetComponent<Button>();
  // One set of checks serves both ends of the round, so the state after it must equal the state
  // before the deal exactly, positions included.
  auto expectBetweenRounds = [&](const char* when) {
    EXPECT_EQ(tray->localPosition, (Vec3{0, -315, 0})) << when;
    EXPECT_EQ(deal->localPosition, (Vec3{240, -160, 0})) << when;
    EXPECT_TRUE(chip->interactable) << when;
    EXPECT_TRUE(At(base, "Bet")->activeSelf()) << when;
  };
  expectBetweenRounds("before the deal");

  TapNode(s, chip->node());
  s.gc().round.RigShoe({110, 109, 210, 207});
  TapNode(s, deal);
  s.Wait(0.25);
  EXPECT_GT(tray->localPosition.y, -718) << "the tray slides, it does not jump";
  // 0.55 s after the tap the slide must be complete. At -718 the top of the 260-high tray is at
  // -588, below the screen's lower edge at -568.
  s.Wait(0.3);
  EXPECT_EQ(tray->localPosition, (Vec3{0, -718, 0}));
  EXPECT_EQ(deal->localPosition, (Vec3{560, -160, 0}));
  EXPECT_FALSE(chip->interactable);
  EXPECT_FALSE(At(base, "Bet")->activeSelf()) << "the bet spot leaves with its chips";

  s.Wait(2);  // the cards are dealt
  TapNode(s, At(base, "ButtonBoard/Stand Button"));
  // The dealer's turn and the payout take a time the test does not fix, so it looks every half
  // second for up to 20 s. The ASSERT after the loop tells a finished round from a timeout.
  for (int i = 0; i < 40 && Stage(s) != "READY"; ++i) s.Wait(0.5);
  ASSERT_EQ(Stage(s), "READY");
  expectBetweenRounds("after the round");
}

TEST(TableViewTest, BetSpotGivesTheStakeBackWithTheCoinSound) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  Node* base = BuildTable(s);
  s.Wait(0.6);
  TapNode(s, At(base, "ChipBoard/ChipBoard Panel/Chip#2"));
  ASSERT_EQ(s.gc().wallet.Bet(), 1000);
  // Counted after the chip has been staked, so any sound of that tap is left out and the one extra
  // coin sound belongs to the bet spot.
  const int coins = s.Played("Sounds/coin");
  TapNode(s, At(base, "Bet"));
  EXPECT_EQ(s.gc().wallet.Bet(), 0);
  EXPECT_EQ(s.gc().wallet.Cash(), 100000);
  EXPECT_EQ(s.Played("Sounds/coin"), coins + 1);
}

// The bar's centre keeps 38 units above the banner, measured from the lower edge at -568.889. When
// the banner shrinks from 140 to 34.63 units the bar sinks by 105.37, while the deal button must
// stay exactly where it was.
TEST(TableViewTest, LoadedBannerMovesOnlyTheCashBar) {
  GameSession s({}, "en", GameSession::OnScreen(1080, 1920, {0, 0, 1080, 1920}, 420));
  Node* base = BuildTable(s);
  ExpectWorld(base, "Cash", {0, 140 - 568.889f + 38});
  const Vec3 deal = At(base, "DealBoard")->localPosition;
  s.gc().ResizeViews(50, true);
  EXPECT_NEAR(s.gc().metrics().bannerHeight(), 34.63f, 0.01);
  ExpectWorld(base, "Cash", {0, 34.63f - 568.889f + 38});
  EXPECT_EQ(At(base, "DealBoard")->localPosition, deal);
}

}  // namespace
}  // namespace cardorin

namespace cardorin {
namespace {

// What a window sleeps on: at the resting table nothing is due but the countdown's next second,
// and once the bonus reads FREE only the reminder notification, hours away.
TEST(TableViewTest, AtRestOnlyTheCountdownsNextSecondIsDue) {
  GameSession s({}, "en", GameSession::OnScreen(640, 1136, {0, 0, 640, 1136}, 160));
  BuildTable(s, 100000, 3);
  // About 1.8 s of the three are left after this wait, so the countdown still has a second to show
  // and the next due time must lie within 1 s.
  s.Wait(1.2);  // the game buttons have slid away
  const double due = s.scene().NextDueIn();
  EXPECT_GT(due, 0.0);
  EXPECT_LE(due, 1.0);
  // 5.2 s in all have passed by then, beyond the 3 s deadline, so the countdown no longer asks for
  // a wake-up each second.
  s.Wait(4);
  EXPECT_GT(s.scene().NextDueIn(), 3600.0);
}

}  // namespace
}  // namespace cardorin
