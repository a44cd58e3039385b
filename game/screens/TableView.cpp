// The screen measured when the scene loads, and CreateGameView: the table the whole run is played
// on, built once in the order the nodes are stacked: felt, table bottom, the safe-area group
// (rule, deck, icon buttons), bet spot, cash bar, action buttons, chip tray and deal button.
// ResizeViews moves the cash bar above a banner once one has loaded. PlaceGameView lays out what
// follows the screen's metrics, at start and again when the screen changes (OnScreenResized).
#include <algorithm>
#include <cstdio>

#include "ActionButtonsView.h"
#include "ArcLayout.h"
#include "BetSpotView.h"
#include "ChipTrayView.h"
#include "DealButtonView.h"
#include "GameController.h"
#include "LabeledButton.h"
#include "RoundViews.h"
#include "ScreenFitted.h"
#include "ScreenKit.h"
#include "cardorin/Button.h"
#include "cardorin/Clock.h"
#include "cardorin/Countdown.h"
#include "cardorin/Image.h"
#include "cardorin/Mask.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"
#include "cardorin/Random.h"
#include "cardorin/Scene.h"
#include "cardorin/ScreenInfo.h"
#include "cardorin/ScrollView.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

using GC = GameController;

constexpr ImageType kSliced = ImageType::Sliced;
constexpr Vec2 kNative{0, 0};
using theme::kCaptionOutline;
using theme::kWhite;
constexpr float kChipSpacing = 80;
constexpr int64_t kBonusPeriod = 4 * kTicksPerHour;
constexpr const char* kBonusReady = "FREE<i>!</i>";
constexpr float kCashBarAboveBanner = 38;
constexpr int kTargetFrameRate = 60;

Node* Group(const std::string& name, Node* parent, Vec2 position) {
  return Place(Node::Create(name), parent, position);
}

Node* Label(const std::string& name, const char* font, const std::string& text, int size, Vec2 box,
            TextAnchor anchor) {
  return GC::CreateLabel(name, font, text, size, kWhite, box, anchor, 1);
}

// The remembered stake of the last dealt round.
int32_t RememberedBet() {
  // 0 stands for no remembered stake; the deal button then reads DEAL instead of REBET.
  return GetPlatform().prefs().GetInt("Bet", 0);
}

// A span as two-digit hours (days dropped), minutes and seconds, without a sign.
std::string HoursMinutesSeconds(int64_t ticks) {
  // The sign is dropped and the hours wrap at 24, so 26 hours and 5 minutes read "02:05:00". Each
  // part stays below 100, which keeps the text at eight characters, well inside the buffer.
  const int64_t t = ticks < 0 ? -ticks : ticks;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(t / kTicksPerHour % 24),
                static_cast<int>(t / kTicksPerMinute % 60),
                static_cast<int>(t / kTicksPerSecond % 60));
  return buf;
}

// One row of the action board. `action` is a pointer to a controller method, called when the
// button is tapped; `width` serves both the button and its caption.
struct ActionButton {
  const char* node;
  const char* label;
  const char* caption;
  float width;
  void (GC::*action)();
};

// The order here is the order of the nodes on the board and of the button list given to
// ActionButtonsView, so moving a row changes both.
const ActionButton kActionButtons[] = {
    {"Stand Button", "Stand", "STAND", 130, &GC::Stand},
    {"Hit Button", "Hit", "HIT", 100, &GC::Hit},
    {"Double Button", "Double", "DOUBLE", 150, &GC::Double},
    {"Split Button", "Split", "SPLIT", 120, &GC::Split},
};

// The layout symbols of the table: the table bottom's height and the button rows' height.
float TableBottomHeight(Vec2 win) {
  // Up to a screen height of 1240 the result stays at 268. Above that it grows with half the
  // screen, which holds the top edge at y -352: a height of 1300 gives 298, and 298 - 650 = -352.
  return std::max(138.0f, win.y / 2 - 482) + 130;
}
float ButtonRowY(Vec2 win) {
  // Changes over at the same height of 1240 as TableBottomHeight, so the row's centre stays 15
  // below the table bottom's top edge: -315 against -300 at height 1136, and -367 against -352 at
  // 1300.
  return std::max(253 - win.y / 2, -367.0f);
}

// The "Timer" label under the bonus button and the countdown that reads "FREE!" once due.
void BuildBonusCountdown(GameController& gc, Node* bonus) {
  // The label starts with the time left at the start, so it is not blank before the countdown
  // first writes to it.
  Node* label =
      Label("Timer", GC::kFontBold, HoursMinutesSeconds(gc.dailyBonus().TicksLeftAtStart()), 25,
            {200, 50}, TextAnchor::MiddleCenter);
  Place(label, bonus, {0, -35});
  GC::AddOutline(label, {0, 0, 0, 0.5f});
  Ref<Text> timeText = label->GetComponent<Text>();
  // Name, due time and period are those of the shop's own bonus countdown. Here the callback
  // changes only the text; tapping the button opens the shop, where the bonus is collected.
  bonus->AddComponent<Countdown>()->SetTimer(
      "DailyBonus", gc.dailyBonus().due(), kBonusPeriod,
      [timeText](Node*) {
        if (timeText) timeText->text = kBonusReady;
      },
      timeText.get(), nullptr, "", "");
}

// The icon buttons down the safe area's left edge: each one's distance below its top.
struct IconButton {
  const char* name;
  float below;
};
// PlaceSafeBox looks the buttons up by these names, so they must match the ones BuildSafeBox
// gives. A button that is not found stays at the centre of the group.
constexpr IconButton kIconButtons[] = {{"Options", 48}, {"Rank", 118}, {"Bonus", 188}};

// Creates the group and its children; the deck and the icon buttons stand at {0, 0} until
// PlaceSafeBox moves them. Only the rule has its final place here.
void BuildSafeBox(GameController& gc, int tableColour) {
  Node* safeBox = Group("SafeBox", gc.basePanel(), {0, 0});

  char rulePicture[32];
  // Colour 2 gives "Images/common/tt_02", 19 characters in a buffer of 32.
  std::snprintf(rulePicture, sizeof rulePicture, "Images/common/tt_%02d", tableColour);
  Place(GC::CreateImage("Rule", rulePicture, kNative, kSliced), safeBox, {0, 235});

  Node* deck =
      Place(GC::CreateImage("Deck", "Images/common/carddeck", kNative, kSliced), safeBox, {0, 0});
  deck->localScale = {0.5f, 0.5f, 0.5f};

  auto iconButton = [&](const char* name, const char* file, Action tap) {
    return Place(GC::CreateButton(name, file, kNative, std::move(tap), "", ""), safeBox, {0, 0});
  };
  iconButton("Options", "Images/common/bt_option", [&gc] {
    gc.PlaySound(Effect::Click, 0);
    gc.ShowOptions();
  });
  iconButton("Rank", "Images/common/bt_rank", [&gc] {
    gc.PlaySound(Effect::Click, 0);
    gc.ShowRecords();
  });
  Node* bonus = iconButton("Bonus", "Images/common/bt_free", [&gc] {
    gc.PlaySound(Effect::Click, 0);
    gc.ShowShop(nullptr);
  });
  BuildBonusCountdown(gc, bonus);
}

// Lays the safe-area group out; returns where dealt cards come from, the deck's top card on the
// base panel.
Vec3 PlaceSafeBox(GameController& gc, Node* safeBox) {
  const Vec2 S = gc.metrics().safeSize(), P = gc.metrics().safeCentre();
  Place(safeBox, gc.basePanel(), P);
  if (Node* rule = safeBox->FindChild("Rule")) {
    // Scales the rule to the width of the safe area: a picture 1280 wide on an area of 640 gets
    // 0.5. Without a loaded picture, or with a width of 0, the scale is left alone, which also
    // avoids a division by zero.
    if (auto* image = rule->GetComponent<Image>(); image->sprite && image->sprite->width > 0) {
      const float scale = S.x / static_cast<float>(image->sprite->width);
      rule->localScale = {scale, scale, scale};
    }
  }
  // Positions in the group are measured from its centre. In a 640 x 1136 area the deck stands at
  // {270, 538}.
  if (Node* deck = safeBox->FindChild("Deck")) Place(deck, safeBox, {S.x / 2 - 50, S.y / 2 - 30});
  for (const IconButton& icon : kIconButtons)
    if (Node* button = safeBox->FindChild(icon.name))
      Place(button, safeBox, {45 - S.x / 2, S.y / 2 - icon.below});
  // Adds the group's own position, since the result is in base panel coordinates. The point lies
  // 22 left of the deck's centre and 22 below it: {248, 516} for a 640 x 1136 area centred on the
  // screen.
  return {P.x + S.x / 2 - 72, P.y + S.y / 2 - 52, 0};
}

// The cash bar above the banner's room at the bottom of the safe area.
void PlaceCashBar(GameController& gc) {
  // The bar is reached through its label. Before the table is built there is none, so ResizeViews
  // may come earlier: the metrics keep the banner's height, and PlaceGameView uses it later.
  if (!gc.cashLabel || !gc.cashLabel->node() || !gc.cashLabel->node()->parent()) return;
  Node* cashBar = gc.cashLabel->node()->parent();
  cashBar->localPosition.x = 0;
  // With a safe area 1136 high centred on the screen and a banner of 100, the banner's top is at
  // -468 and the bar at -430.
  cashBar->localPosition.y = gc.metrics().AboveBanner() + kCashBarAboveBanner;
}

// Tapping the spot takes the bet back. The amount label starts empty, and the controller keeps its
// text in betLabel.
void BuildBetSpot(GameController& gc) {
  Node* spot = Place(GC::CreateButton(
                         "Bet", "Images/common/bet_bg", kNative,
                         [&gc] {
                           gc.ClearBet();
                           gc.PlaySound(Effect::Coin, 0);
                         },
                         "", ""),
                     gc.basePanel(), {0, -210});
  spot->AddComponent<BetSpotView>()->Init(gc.wallet);
  Node* back =
      Place(GC::CreateImage("Bet BG", "Images/common/coin_bg", {190, 50}, kSliced), spot, {0, 90});
  Node* amount = Label("Bet", GC::kFontRegular, "", 30, {190, 50}, TextAnchor::MiddleCenter);
  gc.betLabel = Place(amount, back, {0, 0})->GetComponent<Text>();
}

// The bar is created at {0, 0} and gets its height from PlaceCashBar.
void BuildCashBar(GameController& gc) {
  Node* bar = Place(GC::CreateButton(
                        "Cash", "Images/common/coin", kNative,
                        [&gc] {
                          gc.PlaySound(Effect::Click, 0);
                          gc.ShowShop(nullptr);
                        },
                        "", ""),
                    gc.basePanel(), {0, 0});
  Node* balance = Label("Cash", GC::kFontRegular, GC::ToCashString(gc.wallet.Cash(), 2), 35,
                        {260, 50}, TextAnchor::MiddleRight);
  // The label must stay a direct child of the bar: PlaceCashBar and ShowShop both take the label's
  // parent to be the bar.
  gc.cashLabel = Place(balance, bar, {56, 0})->GetComponent<Text>();
  Node* plus =
      Place(GC::CreateImage("+", "Images/common/coin_bg", {45, 45}, kSliced), bar, {225, -5});
  Place(Label("+", GC::kFontBold, "+", 40, {50, 50}, TextAnchor::MiddleCenter), plus, {0, 5});
}

ActionButtonsView* BuildButtonBoard(GameController& gc) {
  const Vec2 W = gc.metrics().size();
  Node* board = Group("ButtonBoard", gc.basePanel(), {0, 0});
  board->AddComponent<ArcLayout>();
  std::vector<Button*> buttons;
  for (const ActionButton& entry : kActionButtons) {
    // A copy for the lambda, which outlives this loop and must not refer to `entry`.
    auto action = entry.action;
    Node* node = GC::CreateButton(
        entry.node, "Images/common/bt_blue", {entry.width, 70},
        [&gc, action] {
          gc.PlaySound(Effect::Click, 0);
          (gc.*action)();
        },
        "", "");
    Place(node, board, {0, 0});
    node->AddComponent<Tween>();
    Node* caption = Label(entry.label, GC::kFontBold, entry.caption, 32, {entry.width, 50},
                          TextAnchor::MiddleCenter);
    Place(caption, node, {0, 0});
    GC::AddOutline(caption, kCaptionOutline);
    buttons.push_back(node->GetComponent<Button>());
  }
  // The view gets the buttons in table order, together with the wallet, the round and the screen's
  // width.
  return board->AddComponent<ActionButtonsView>()->Init(buttons, gc.wallet, gc.round, W.x);
}

// The tray is a window as wide as the screen, and the chips sit on a strip of their own that
// scrolls sideways inside it.
void BuildChipTray(GameController& gc) {
  const Vec2 W = gc.metrics().size();
  Node* tray = Place(GC::CreateImage("ChipBoard", "", {W.x, 260}, kWhite, kSliced), gc.basePanel(),
                     {0, ButtonRowY(W)});
  // The tray's image gives the mask its shape; it is not a raycast target, and its own graphic is
  // not shown.
  tray->GetComponent<Image>()->raycastTarget = false;
  tray->AddComponent<Mask>()->showMaskGraphic = false;
  tray->AddComponent<Tween>();
  tray->AddComponent<ChipTrayView>()->Init(gc.wallet, W);

  const float width = GC::kChipCount * kChipSpacing;
  // Lines the strip's left edge up with the tray's: a strip 800 wide on a 640 screen is centred at
  // 400 - 320 = 80, which puts its left edge at -320.
  Node* panel = Place(GC::CreateImage("ChipBoard Panel", "", {width, 120}, {1, 1, 1, 0}, kSliced),
                      tray, {width / 2 - W.x / 2, 0});
  panel->AddComponent<ArcLayout>();
  auto* scroll = tray->AddComponent<ScrollView>();
  scroll->content = panel;
  scroll->horizontal = true;
  scroll->vertical = false;

  for (int i = 0; i < GC::kChipCount; ++i) {
    // The denomination names the picture, while AddBet gets a hundred times as much: the chip 25
    // adds 2500.
    const int denomination = GC::kChipDenominations[i];
    Node* chip = GC::CreateButton(
        "Chip#" + std::to_string(i), "Images/chips/" + std::to_string(denomination), kNative,
        [&gc, denomination] { gc.AddBet(denomination * 100); }, "", "");
    // Spreads the chips evenly about the strip's centre: with eight of them, the first would stand
    // at -280 and the last at 280.
    Place(chip, panel, {(static_cast<float>(i) - (GC::kChipCount - 1) / 2.0f) * kChipSpacing, 0});
  }
}

// Picture and caption are chosen once, from the stake remembered when the table is built. The tap
// handler reads the stake again, so it follows later rounds.
void BuildDealButton(GameController& gc) {
  const bool rebet = RememberedBet() > 0;
  Node* deal = GC::CreateButton(
      "DealBoard", rebet ? "Images/common/bt_circle_blue" : "Images/common/bt_circle_red",
      {120, 120},
      [&gc] {
        // Outside the READY stage a tap does nothing, not even a sound.
        if (gc.round.Stage() != RoundStage::READY) return;
        // The old stake is repeated only while no chips are down; a bet already placed is dealt as
        // it is.
        if (RememberedBet() > 0 && gc.wallet.Bet() == 0) {
          gc.RepeatBet();
          return;
        }
        gc.PlaySound(Effect::Click, 0);
        gc.Deal();
      },
      "", "");
  Place(deal, gc.basePanel(), {gc.metrics().size().x / 2 - 80, -160});
  Node* label = Label("DealButton Label", GC::kFontBold, rebet ? "REBET" : "DEAL", 24, {100, 100},
                      TextAnchor::MiddleCenter);
  Place(label, deal, {-2, 3});
  GC::AddOutline(label, kCaptionOutline);
  LabeledButton* button =
      deal->AddComponent<LabeledButton>()->Init(label->GetComponent<Text>(), nullptr);
  deal->AddComponent<DealButtonView>()->Init(button, gc.wallet, gc.metrics().size());
}

}  // namespace

// Must run before CreateGameView, which needs both the metrics and the base panel and builds
// nothing without the panel.
void GameController::ComputeScreenMetrics() {
  ScreenInfo& screen = GetPlatform().screen();
  metrics_ = ScreenMetrics::Measure(screen);
  // Half the layout height, 568 for a screen of 1136, so that the view spans the screen's height
  // in layout units.
  screen.SetOrthographicHalfHeight(metrics_.size().y * 0.5f);
  screen.SetTargetFrameRate(kTargetFrameRate);
  // A controller without a node looks in the current scene instead. With no scene at all, the
  // panels keep their former values.
  if (Scene* scene = node() ? node()->scene() : Scene::Current()) {
    basePanel_ = scene->FindContainer("BasePanel");
    bannerPanel_ = scene->FindContainer("BannerPanel");
  }
}

void GameController::ResizeViews(float bannerHeight, bool pixel) {
  // The report is kept as it came, not converted, so OnScreenResized can apply it again to a
  // screen of another size.
  bannerReport_ = std::make_pair(bannerHeight, pixel);
  // The metrics come first, because PlaceCashBar reads the banner's height from them.
  metrics_.FitBanner(bannerHeight, pixel, GetPlatform().screen());
  PlaceCashBar(*this);
}

// The order matters. Measuring afresh brings the banner back to its estimate, so a reported height
// is applied next; only then are the table and the fitted views laid out from the final metrics.
void GameController::OnScreenResized() {
  ComputeScreenMetrics();
  // A loaded banner keeps its height in pixels, which the new screen measures anew.
  if (bannerReport_) ResizeViews(bannerReport_->first, bannerReport_->second);
  PlaceGameView();
  for (Node* panel : {basePanel_, bannerPanel_}) {
    if (!panel) continue;
    for (ScreenFitted* fitted : panel->GetComponentsInChildren<ScreenFitted>(true))
      fitted->Refit(metrics_);
  }
}

void GameController::CreateGameView() {
  if (!basePanel_) return;
  // One draw decides both the felt and the rule picture, so the two belong together: 1 takes the
  // first colour, other values the second.
  const int t = GetPlatform().random().Range(1, 3);
  const Vec2 W = metrics_.size();
  const float H = TableBottomHeight(W);

  const Color felt = t == 1 ? Color::FromBytes(40, 88, 58) : Color::FromBytes(38, 69, 86);
  Place(CreateImage("Table", "", W, felt, kSliced), basePanel_, {0, 0});
  Node* bottom = Place(CreateImage("TableBottom", "Images/common/frame_02", {W.x, H}, kSliced),
                       basePanel_, {0, 0});
  Place(CreateImage("TableBottom2", "Images/common/frame_01", kNative, kSliced), bottom, {0, 0});

  BuildSafeBox(*this, t);
  BuildBetSpot(*this);
  BuildCashBar(*this);
  table_.actionButtons = BuildButtonBoard(*this);
  BuildChipTray(*this);
  BuildDealButton(*this);
  // Comes after the builders, because it finds the nodes by name and moves those created at {0, 0}
  // to their places.
  PlaceGameView();
  FollowWallet();
  FollowRound(round);

  ClearGame();
  // The last step: the deal button ignores taps until the stage is READY, and by then the table is
  // built and cleared.
  round.SetStage(RoundStage::READY);
}

// Finds the nodes by the names used at creation and skips those it does not find, so renaming one
// there without changing it here leaves it unplaced. Running it again with the same metrics gives
// the same layout.
void GameController::PlaceGameView() {
  if (!basePanel_) return;
  const Vec2 W = metrics_.size();
  const float H = TableBottomHeight(W);
  if (Node* table = basePanel_->FindChild("Table")) table->size = W;
  if (Node* bottom = basePanel_->FindChild("TableBottom")) {
    bottom->size = {W.x, H};
    // Puts the lower edge on the screen's bottom: a height of 268 on a screen of 1136 is centred
    // at 134 - 568 = -434. The edge picture's centre goes 20 above the top.
    Place(bottom, basePanel_, {0, H / 2 - W.y / 2});
    if (Node* edge = bottom->FindChild("TableBottom2")) Place(edge, bottom, {0, H / 2 + 20});
  }
  if (Node* safeBox = basePanel_->FindChild("SafeBox")) table_.deck = PlaceSafeBox(*this, safeBox);
  PlaceCashBar(*this);
  if (Node* board = basePanel_->FindChild("ButtonBoard"))
    Place(board, basePanel_, {0, ButtonRowY(W)});
  if (Node* tray = basePanel_->FindChild("ChipBoard")) {
    // The chips keep where the player scrolled them from the tray's left edge.
    const float left = -tray->size.x / 2;
    // The old left edge has to be read before the size changes. Widening from 640 to 800 moves
    // that edge from -320 to -400, so the strip shifts by -80 with it.
    tray->size = {W.x, tray->size.y};
    if (Node* panel = tray->FindChild("ChipBoard Panel")) panel->localPosition.x += -W.x / 2 - left;
  }
}

}  // namespace cardorin
