// The UI kit: the node factories, the cash text and the screen metrics.
#include <gtest/gtest.h>

#include <fstream>

#include "FileResources.h"
#include "GameController.h"
#include "HeadlessScreen.h"
#include "IcuCulture.h"
#include "MemoryLog.h"
#include "ScreenMetrics.h"
#include "TempDir.h"
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Outline.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

using testing::TempDir;

// A resource folder with two pictures in its manifest and one font.
class KitTest : public ::testing::Test {
 protected:
  // The folders come first because an ofstream doesn't create missing ones and would fail
  // silently. Only the manifest and a dummy font are written, no PNG, so the tests take picture
  // sizes from these rows: both pictures are 200 by 80, and only the first has borders.
  KitTest() {
    std::filesystem::create_directories(dir / "Images");
    std::filesystem::create_directories(dir / "Fonts");
    std::ofstream(dir / "Images/sprites.tsv") << "Images/common/bt_blue\t200\t80\t10\t10\t10\t10\n"
                                              << "Images/common/bt_blue_on\t200\t80\t0\t0\t0\t0\n";
    std::ofstream(dir / "Fonts/Asap-Bold.ttf") << "font";
    resources = std::make_unique<FileResources>(dir.path(), &log);
    GetPlatform().SetResources(*resources);
    Scene::SetCurrent(&scene);
    base = scene.CreateContainer("BasePanel", {640, 1136});
  }
  // This body runs before the members are destroyed, so the process-wide platform and current
  // scene let go of `resources` and `scene` while both still exist. It also keeps this fixture's
  // set-up out of later tests.
  ~KitTest() override {
    GetPlatform() = Platform{};
    Scene::SetCurrent(nullptr);
  }
  // Both pointer events are queued before the single Frame, so a full press and release must be
  // handled within one frame.
  void Tap(Vec2 p) {
    scene.QueuePointer({PointerPhase::Down, p});
    scene.QueuePointer({PointerPhase::Up, p});
    scene.Frame(1.0f / 60);
  }

  TempDir dir;
  // `resources` holds the address of `log`, so `log` is declared before it and outlives it:
  // members are destroyed in reverse order.
  MemoryLog log{false};
  std::unique_ptr<FileResources> resources;
  Scene scene;
  Node* base;
};

TEST_F(KitTest, ButtonTakesNativeSizeSlicedPictureAndTapHandler) {
  int taps = 0;
  Node* n = GameController::CreateButton(
      "OK", "Images/common/bt_blue", {0, 0}, [&] { ++taps; }, "", "");
  EXPECT_EQ(n->name, "OK");
  EXPECT_EQ(n->parent(), nullptr);
  // A requested size of {0, 0} means the picture's own size, here 200 by 80 from the manifest.
  EXPECT_EQ(n->size, (Vec2{200, 80}));
  EXPECT_EQ(n->localScale, (Vec3{1, 1, 1}));
  auto* image = n->GetComponent<Image>();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path, "Images/common/bt_blue");
  EXPECT_EQ(image->type, ImageType::Sliced);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
  auto* button = n->GetComponent<Button>();
  EXPECT_EQ(button->targetGraphic, image);
  // Neither pressed nor disabled picture: the default colour tint still darkens a press.
  EXPECT_EQ(button->transition, ButtonTransition::ColorTint);
  EXPECT_LT(button->pressedColor.r, 1);

  // The factory returns a node without a parent, so the button has to be placed under `base`
  // before a tap can find it. It is moved off centre so that the tap also proves the position
  // counts.
  n->SetParent(base);
  n->localPosition = {100, 50, 0};
  Tap({100, 50});
  EXPECT_EQ(taps, 1);
}

TEST_F(KitTest, ButtonSwapsPicturesWhenPressedOrDisabledIsGiven) {
  // An explicit size wins over the picture's own: 120 by 60 is kept although the manifest says 200
  // by 80. One extra picture is enough to switch to SpriteSwap; the other may stay null.
  Node* bySize = GameController::CreateButton("", "Images/common/bt_blue", {120, 60}, nullptr,
                                              "Images/common/bt_blue_on", "");
  EXPECT_EQ(bySize->name, "New Node");
  EXPECT_EQ(bySize->size, (Vec2{120, 60}));
  auto* b = bySize->GetComponent<Button>();
  EXPECT_EQ(b->transition, ButtonTransition::SpriteSwap);
  ASSERT_NE(b->pressedSprite, nullptr);
  EXPECT_EQ(b->pressedSprite->path, "Images/common/bt_blue_on");
  EXPECT_EQ(b->disabledSprite, nullptr);
  EXPECT_FALSE(b->onClick);

  auto on = resources->LoadSprite("Images/common/bt_blue_on");
  // This overload takes sprites already loaded instead of paths, and the button must hold that
  // same sprite, not an equal one.
  Node* byObject = GameController::CreateButton("B", nullptr, {0, 0}, nullptr, nullptr, on);
  auto* b2 = byObject->GetComponent<Button>();
  EXPECT_EQ(b2->transition, ButtonTransition::SpriteSwap);
  EXPECT_EQ(b2->disabledSprite, on);
  EXPECT_EQ(byObject->size, (Vec2{100, 100})) << "no picture: the default size stays";
}

TEST_F(KitTest, ImageWithoutPictureIsAColouredRectangleThatBlocksTaps) {
  int taps = 0;
  Node* button = GameController::CreateButton(
      "Under", "Images/common/bt_blue", {0, 0}, [&] { ++taps; }, "", "");
  button->SetParent(base);
  const Color dim{0, 0, 0, 0.25f};
  // The path isn't in the manifest, so the sprite stays null and only the colour is left. The
  // backdrop is parented after the button and covers the whole base, so it lies on top and
  // swallows the tap even at a quarter opacity and with no Button of its own.
  Node* backdrop = GameController::CreateImage("Backdrop", "Images/missing", {640, 1136}, dim,
                                               ImageType::Simple);
  backdrop->SetParent(base);
  auto* image = backdrop->GetComponent<Image>();
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(image->color, dim);
  EXPECT_EQ(image->type, ImageType::Simple);
  Tap({0, 0});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(backdrop->GetComponent<Button>(), nullptr);

  // The overload without a colour gives white, and {0, 0} again stands for the picture's own size.
  Node* native =
      GameController::CreateImage("N", "Images/common/bt_blue", {0, 0}, ImageType::Tiled);
  EXPECT_EQ(native->size, (Vec2{200, 80}));
  EXPECT_EQ(native->GetComponent<Image>()->type, ImageType::Tiled);
  EXPECT_EQ(native->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(KitTest, LabelsFitTheirBoxAndLetTapsThrough) {
  int taps = 0;
  Node* button = GameController::CreateButton(
      "OK", "Images/common/bt_blue", {0, 0}, [&] { ++taps; }, "", "");
  button->SetParent(base);
  // The label's 200 by 55 box lies over the middle of the 200 by 80 button, so the tap at {0, 0}
  // lands on both, and only a label that ignores taps lets the button count it.
  Node* label = GameController::CreateLabel("OK", GameController::kFontBold, "COLLECT", 35,
                                            Color32{255, 0, 51, 255}, {200, 55},
                                            TextAnchor::MiddleCenter, 1.2f);
  label->SetParent(button);
  auto* text = label->GetComponent<Text>();
  EXPECT_EQ(text->text, "COLLECT");
  ASSERT_NE(text->font, nullptr);
  EXPECT_EQ(text->font->path, "Fonts/Asap-Bold");
  EXPECT_EQ(text->fontSize, 35);
  // The requested size is also the upper limit for best fit: text may shrink to fit the box but
  // not grow past 35.
  EXPECT_EQ(text->maxSize, 35);
  EXPECT_TRUE(text->bestFit);
  // Color32 channels are divided by 255, so 51 becomes 0.2.
  EXPECT_EQ(text->color, (Color{1, 0, 0.2f, 1}));
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(label->size, (Vec2{200, 55}));
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.2f);
  Tap({0, 0});
  EXPECT_EQ(taps, 1) << "a label is no tap target";

  // A font size of 0 keeps the component's own sizes. They are compared with a fresh Text rather
  // than with numbers, so a change of the defaults doesn't break the test.
  const Text defaults;
  Node* plain = GameController::CreateLabel("P", "Fonts/None", "x", 0, Color{0, 1, 0, 1}, {10, 10},
                                            TextAnchor::MiddleLeft, 1);
  auto* t = plain->GetComponent<Text>();
  EXPECT_EQ(t->font, nullptr) << "an unknown font leaves the default";
  EXPECT_EQ(t->fontSize, defaults.fontSize);
  EXPECT_EQ(t->maxSize, defaults.maxSize);
  EXPECT_TRUE(t->bestFit);
}

TEST_F(KitTest, OutlineCarriesItsColour) {
  Node* label =
      GameController::CreateLabel("T", "", "t", 10, Color{}, {1, 1}, TextAnchor::MiddleCenter, 1);
  GameController::AddOutline(label, {0, 0, 0.25f, 1});
  ASSERT_NE(label->GetComponent<Outline>(), nullptr);
  EXPECT_EQ(label->GetComponent<Outline>()->effectColor, (Color{0, 0, 0.25f, 1}));
}

// The amount is in cents and `position` is the number of decimals. The value is first cut to 7
// significant digits and then rounded to the decimals: 12345678 is 123456.78, which becomes
// 123456.8 and prints as $123,456.80. The minus sign follows the dollar sign, and a value that
// rounds to zero loses it, as -1 with no decimals does.
TEST(CashTextTest, EnglishExamples) {
  struct Case {
    int64_t cash;
    int32_t position;
    const char* text;
  };
  const Case cases[] = {
      {100000, 2, "$1,000.00"},
      {123456, 2, "$1,234.56"},
      {5000, 0, "$50"},
      {2500, 0, "$25"},
      {0, 0, "$0"},
      {0, 2, "$0.00"},
      {-150, 2, "$-1.50"},
      {12345678, 2, "$123,456.80"},  // 7 significant digits
      {-12345678, 2, "$-123,456.80"},
      {16777217, 2, "$167,772.20"},  // not exact in single precision
      {99999999, 2, "$1,000,000.00"},
      {12345, 1, "$123.5"},             // 123.4499969 reads as 123.4500 before the decimals are cut
      {123456650, 2, "$1,234,567.00"},  // the float is 1234566.5: half away from zero
      {-1, 0, "$0"},
      {50, 0, "$1"},
      {INT64_MAX, 0, "$92,233,720,000,000,000"},
  };
  // With no culture set, the text must still have English separators.
  GetPlatform() = Platform{};
  for (const Case& c : cases)
    EXPECT_EQ(GameController::ToCashString(c.cash, c.position), c.text) << c.cash;
}

TEST(CashTextTest, SeparatorsComeFromTheCulture) {
  IcuCulture english("en_US"), german("de_DE"), unknown("xx_YY");
  GetPlatform().SetCulture(english);
  // 1234567.89 has more than 7 digits, so it rounds to 1234568 and the decimals print as zeros.
  // The culture changes only the separators, not the rounding or the place of the sign.
  EXPECT_EQ(GameController::ToCashString(123456789, 2), "$1,234,568.00");
  GetPlatform().SetCulture(german);
  EXPECT_EQ(GameController::ToCashString(123456789, 2), "$1.234.568,00");
  EXPECT_EQ(GameController::ToCashString(-150, 2), "$-1,50");
  // A locale that isn't known falls back to a comma for thousands and a point for decimals.
  GetPlatform().SetCulture(unknown);
  EXPECT_EQ(GameController::ToCashString(123456, 2), "$1,234.56");
  GetPlatform() = Platform{};
}

// The inputs are in pixels; the expected values from `win` on are in design units. `safePosition`
// is the safe area's centre measured from the screen's centre.
struct MetricsCase {
  const char* what;
  int width, height;
  PixelRect safe;
  float dpi;
  float unitsPerPixel;
  Vec2 win, safeSize, safePosition;
  float banner;
};

// The scale is the larger of 640 / safe width and 1136 / safe height, so the safe area never gets
// smaller than the 640 by 1136 design. For the top cut-out, 1136 / 1840 = 0.6174 beats 640 / 1080
// = 0.5926; the safe centre is 40 pixels below the middle, and -40 * 0.6174 = -24.70.
TEST(ScreenMetricsTest, SafeAreaScalesToTheDesignWithOneSideExact) {
  // The banner heights fit 0.5625 * dpi * units per pixel, held between 100 and 0.15 of the
  // screen's height. The phone gives 0.5625 * 420 * 0.5926 = 140; the tablet's 82.4 is raised to
  // 100; the dense screen's 320 is cut to 0.15 * 1137.78 = 170.67.
  const MetricsCase cases[] = {
      {"phone 1080x1920",
       1080,
       1920,
       {0, 0, 1080, 1920},
       420,
       640.0f / 1080,
       {640, 1137.78f},
       {640, 1137.78f},
       {0, 0},
       140},
      {"top cut-out",
       1080,
       1920,
       {0, 0, 1080, 1840},
       420,
       1136.0f / 1840,
       {666.78f, 1185.39f},
       {666.78f, 1136},
       {0, -24.70f},
       145.9f},
      {"wide tablet",
       1536,
       2048,
       {0, 0, 1536, 2048},
       264,
       1136.0f / 2048,
       {852, 1136},
       {852, 1136},
       {0, 0},
       100},
      {"exact design aspect",
       640,
       1136,
       {0, 0, 640, 1136},
       160,
       1,
       {640, 1136},
       {640, 1136},
       {0, 0},
       100},
      {"dense small screen",
       720,
       1280,
       {0, 0, 720, 1280},
       640,
       640.0f / 720,
       {640, 1137.78f},
       {640, 1137.78f},
       {0, 0},
       170.67f},
      {"left inset",
       2400,
       1080,
       {100, 0, 2200, 1080},
       400,
       1136.0f / 1080,
       {2524.44f, 1136},
       {2314.07f, 1136},
       {0, 0},
       170.4f},
  };
  for (const MetricsCase& c : cases) {
    HeadlessScreen screen(c.width, c.height, c.safe, c.dpi);
    const ScreenMetrics m = ScreenMetrics::Measure(screen);
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(m.unitsPerPixel(), c.unitsPerPixel);
    EXPECT_NEAR(m.size().x, c.win.x, 0.01);
    EXPECT_NEAR(m.size().y, c.win.y, 0.01);
    EXPECT_NEAR(m.safeSize().x, c.safeSize.x, 0.01);
    EXPECT_NEAR(m.safeSize().y, c.safeSize.y, 0.01);
    EXPECT_NEAR(m.safeCentre().x, c.safePosition.x, 0.01);
    EXPECT_NEAR(m.safeCentre().y, c.safePosition.y, 0.01);
    // The tolerance is wider here because the table rounds to one decimal in places: 145.86 is
    // listed as 145.9.
    EXPECT_NEAR(m.bannerHeight(), c.banner, 0.05);
  }
}

// An empty safe area must not be divided by. The whole screen is used instead, and one log line
// tells of it. A screen of no size at all measures as the plain design size.
TEST(ScreenMetricsTest, EmptySafeAreaLaysOutOnTheWholeScreen) {
  MemoryLog log(false);
  GetPlatform().SetLog(log);
  HeadlessScreen screen(1080, 1920, {0, 0, 0, 0}, 420);
  const ScreenMetrics m = ScreenMetrics::Measure(screen);
  EXPECT_NEAR(m.safeSize().y, 1137.78f, 0.01);
  EXPECT_EQ(m.safeCentre(), (Vec2{0, 0}));
  // Counted before the second screen is measured, so that only the first one's line is in the log.
  EXPECT_EQ(log.Lines().size(), 1u);
  HeadlessScreen nothing(0, 0, {0, 0, 0, 0}, 420);
  EXPECT_EQ(ScreenMetrics::Measure(nothing).size(), (Vec2{640, 1136}));
  GetPlatform() = Platform{};
}

TEST(ScreenMetricsTest, MeasuredBannerReplacesTheEstimate) {
  // The height in design units of the 1080 by 1920 screen, about 1137.78; the last case's limit is
  // 0.15 of it.
  const float winY = 1920 * (640.0f / 1080);
  struct Case {
    float height;
    bool pixel;
    float dpi;
    float room;
  } cases[] = {
      {50, true, 420, 34.63f},  // no floor
      {80, false, 420, 80},    {0, true, 420, 140},
      {-3, false, 120, 100},   {0, true, 900, 0.15f * winY},
  };
  for (const Case& c : cases) {
    HeadlessScreen screen(1080, 1920, {0, 0, 1080, 1920}, c.dpi);
    ScreenMetrics m = ScreenMetrics::Measure(screen);
    m.FitBanner(c.height, c.pixel, screen);
    EXPECT_NEAR(m.bannerHeight(), c.room, 0.01)
        << c.height << (c.pixel ? " px at " : " at ") << c.dpi;
  }
}

}  // namespace
}  // namespace cardorin
