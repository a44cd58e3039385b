// The desktop window for real, on a private X server: taps from synthesised mouse events,
// keyboard shortcuts, what lands on the screen's pixels, labels, sound and the background.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "BrowserUrlOpener.h"
#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "FontLibrary.h"
#include "GameEntry.h"
#include "MixerAudio.h"
#include "PicturePrefetch.h"
#include "TempDir.h"
#include "TextLayout.h"
#include "XvfbDisplay.h"
#include "cardorin/Button.h"
#include "cardorin/Clock.h"
#include "cardorin/Countdown.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Image.h"
#include "cardorin/Mask.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Resources.h"
#include "cardorin/RuntimeSprite.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

using namespace cardorin;
using cardorin::testing::TempDir;
using cardorin::testing::XvfbDisplay;

namespace {

constexpr float kFrame = 1.0f / 60;
const Color kFelt = Color::FromBytes(40, 88, 58);
const Color kBlue = Color::FromBytes(30, 90, 220);

// The repository (not found from __FILE__, which the compiler cache makes relative).
std::string SourceRoot() {
  return CARDORIN_SOURCE_DIR;
}

void SavePng(const std::string& file, int w, int h, const std::function<Color32(int, int)>& at) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = at(x, y);
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// 16-bit mono PCM, 44.1 kHz.
void SaveWav(const std::string& file, float seconds) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  const uint32_t samples = static_cast<uint32_t>(44100 * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start (scripts/setup.sh installs it)";
    xvfb.Use();
    const Color32 blue{30, 90, 220, 255};
    SavePng(res / "Images/test/blue.png", 60, 60, [&](int, int) { return blue; });
    // A 30 x 30 frame: a red border 10 wide around a white middle.
    SavePng(res / "Images/test/frame.png", 30, 30, [](int x, int y) {
      const bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
      return border ? Color32{220, 20, 20, 255} : Color32{255, 255, 255, 255};
    });
    std::ofstream(res / "Images/sprites.tsv") << "Images/test/frame\t30\t30\t10\t10\t10\t10\n";
    std::filesystem::create_directories(res / "Fonts");
    const std::string asap =
        SourceRoot() + "/node_modules/@expo-google-fonts/asap/700Bold/Asap_700Bold.ttf";
    ASSERT_TRUE(std::filesystem::exists(asap)) << "scripts/setup.sh installs the Asap fonts";
    std::filesystem::copy_file(asap, res / "Fonts/Asap-Bold.ttf");
    SaveWav(res / "Sounds/test/beep.wav", 0.3f);

    options.mode = RunMode::Script;
    options.resources = res.path();
    options.dataDir = data / "data";
    options.cacheDir = data / "cache";
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.windowScale = 1;
    options.seed = 7;
    std::string error;
    window = DesktopWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    host.reset();
    window.reset();
  }

  void Start(std::function<void(Node* base)> build) {
    host = std::make_unique<DesktopHost>(
        options, [build](Scene& s) { build(s.FindContainer("BasePanel")); }, *window);
    host->SetPaced(false);
    host->StartRun();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->RunFrame(kFrame);
  }
  // Tells the window it is uncovered, as the display does, so its next frame is drawn whole.
  void Expose() const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->window());
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
  }
  Vec2 LayoutSize() const {
    const ScreenView v = host->View();
    return {v.width / v.pixelsPerUnit, v.height / v.pixelsPerUnit};
  }

  Node* ImageNode(const std::string& name, Node* parent, Vec2 size, Vec2 at, Color color = {},
                  const std::string& sprite = "") {
    Node* n = Node::Create(name);
    n->size = size;
    n->localPosition = {at.x, at.y, 0};
    n->SetParent(parent);
    auto* img = n->AddComponent<Image>();
    img->color = color;
    img->type = ImageType::Sliced;
    if (!sprite.empty()) img->sprite = GetPlatform().resources().LoadSprite(sprite);
    return n;
  }
  Button* ButtonNode(const std::string& name, Node* parent, Vec2 at, int& taps) {
    Node* n = ImageNode(name, parent, {120, 120}, at, {1, 1, 1, 1}, "Images/test/blue");
    auto* b = n->AddComponent<Button>();
    b->targetGraphic = n->image();
    b->onClick = [&taps] { ++taps; };
    return b;
  }
  Node* Felt(Node* base) { return ImageNode("Table", base, LayoutSizeOf(), {0, 0}, kFelt); }
  static Vec2 LayoutSizeOf() { return {640, 1137.78f}; }

  // A left-button press or release where a layout point shows in the window.
  void Mouse(Uint32 type, Vec2 layout) {
    const ScreenView v = host->View();
    int ww, wh;
    SDL_GetWindowSize(window->window(), &ww, &wh);
    const Vec2 px = v.ToTarget(layout);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(px.x * ww / v.width);
    e.button.y = static_cast<int>(px.y * wh / v.height);
    SDL_PushEvent(&e);
  }
  void Click(Vec2 layout) {
    Mouse(SDL_MOUSEBUTTONDOWN, layout);
    Frames(1);
    Mouse(SDL_MOUSEBUTTONUP, layout);
    Frames(1);
  }
  void Move(Vec2 layout) {
    const ScreenView v = host->View();
    const Vec2 px = v.ToTarget(layout);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window->window());
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<int>(px.x);
    e.motion.y = static_cast<int>(px.y);
    SDL_PushEvent(&e);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window->window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    Frames(1);
  }

  // Takes a screenshot through the driver's path and keeps it for Pixel.
  void Shoot() {
    const std::string file = data / "shot.png";
    ASSERT_EQ(host->Screenshot(file), "");
    if (shot) SDL_FreeSurface(shot);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  Color32 Pixel(Vec2 layout) const {
    const Vec2 p = host->View().ToTarget(layout);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (!shot || x < 0 || y < 0 || x >= shot->w || y >= shot->h) return {0, 0, 0, 0};
    const auto* q = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return {q[0], q[1], q[2], q[3]};
  }
  static ::testing::AssertionResult Near(Color32 got, Color want, int tolerance = 4) {
    const int r = std::lround(want.r * 255), g = std::lround(want.g * 255),
              b = std::lround(want.b * 255);
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
        std::abs(got.b - b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") is not ("
           << r << ", " << g << ", " << b << ")";
  }
  static Color Over(Color top, float alpha, Color under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha), 1};
  }

  XvfbDisplay xvfb;
  TempDir res, data;
  Options options;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<DesktopHost> host;
  SDL_Surface* shot = nullptr;
};

// A point of a node's picture where the art is opaque and nearly one colour over a 5 x 5 patch
// (so the filtering of neighbours cannot move it), searched within a band of the picture's height
// (0 top, 1 bottom); the point in layout units and its colour.
struct ArtPoint {
  Vec2 world;
  Color color;
  bool found = false;
};

ArtPoint SolidPointOf(const Node* node, float fromV, float toV) {
  ArtPoint out;
  const Image* img = node->image();
  if (!img || !img->sprite) return out;
  SDL_Surface* raw =
      IMG_Load((std::string(CARDORIN_TEST_RESOURCES) + "/" + img->sprite->path + ".png").c_str());
  if (!raw) return out;
  SDL_Surface* art = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  auto at = [&](int x, int y) {
    return static_cast<const uint8_t*>(art->pixels) + y * art->pitch + x * 4;
  };
  auto uniform = [&](int cx, int cy) {
    const uint8_t* c = at(cx, cy);
    if (c[3] != 255) return false;
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x)
        for (int k = 0; k < 4; ++k)
          if (std::abs(at(x, y)[k] - c[k]) > 3) return false;
    return true;
  };
  for (int y = std::max(3, static_cast<int>(art->h * fromV));
       y < std::min(art->h - 3, static_cast<int>(art->h * toV)) && !out.found; ++y)
    for (int x = 3 + art->w / 10; x < art->w - 3 - art->w / 10 && !out.found; ++x) {
      if (!uniform(x, y)) continue;
      const uint8_t* c = at(x, y);
      out.color = Color::FromBytes(c[0], c[1], c[2]);
      const Vec2 local{((x + 0.5f) / art->w - 0.5f) * node->size.x,
                       (0.5f - (y + 0.5f) / art->h) * node->size.y};
      out.world = node->WorldMatrix().Apply(local);
      out.found = true;
    }
  SDL_FreeSurface(art);
  return out;
}

TEST_F(DesktopTest, WindowHasThePhoneShapeAndLayoutFillsIt) {
  Start([&](Node* base) { Felt(base); });
  int w, h;
  SDL_GetWindowSize(window->window(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  const Vec2 size = LayoutSize();
  EXPECT_NEAR(size.x, 640, 0.5);  // 540 px wide is 640 units
  EXPECT_NEAR(size.y, 1137.8, 0.5);
  Shoot();
  for (Vec2 corner : {Vec2{-318, 566}, Vec2{318, -566}, Vec2{0, 0}})
    EXPECT_TRUE(Near(Pixel(corner), kFelt)) << corner.x << "," << corner.y;
}

TEST_F(DesktopTest, AFrameThatLooksAsTheLastIsNotDrawnAgain) {
  Node* felt = nullptr;
  Text* label = nullptr;
  Start([&](Node* base) {
    felt = Felt(base);
    Node* n = Node::Create("Timer");
    n->SetParent(base);
    label = n->AddComponent<Text>();
    label->text = "00:29:59";
  });
  const uint64_t first = host->presented();
  Frames(10);
  EXPECT_EQ(host->presented(), first);
  felt->image()->color.g = 0.5f;
  Frames(3);
  EXPECT_EQ(host->presented(), first + 1);
  label->text = "00:29:58";  // a label's text alone changes the picture
  Frames(1);
  EXPECT_EQ(host->presented(), first + 2);
  Expose();
  Frames(2);
  EXPECT_EQ(host->presented(), first + 3);  // uncovered: drawn whole once
}

// What the window shows, read back from the renderer.
std::vector<uint8_t> WindowPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  return pixels;
}

// Frames that change a part of the table draw only that part, over what the window kept; what
// they leave on the screen is what drawing the frame whole gives, to the pixel.
TEST_F(DesktopTest, AFrameDrawnInPartShowsWhatTheWholeFrameWould) {
  Text* label = nullptr;
  Node* square = nullptr;
  Node* base = nullptr;
  Start([&](Node* b) {
    base = b;
    // A sliced picture stretched over the table: sharp edges that a shifted copy would show.
    ImageNode("Table", b, LayoutSizeOf(), {0, 0}, {1, 1, 1, 1}, "Images/test/frame");
    ImageNode("Tile", b, {170, 130}, {-120, 300}, {1, 1, 1, 0.8f}, "Images/test/frame");
    Node* n = Node::Create("Timer");
    n->size = {300, 60};
    n->localPosition = {0, 300, 0};
    n->SetParent(b);
    label = n->AddComponent<Text>();
    label->text = "00:29:59";
    label->fontSize = 40;
    square = ImageNode("Square", b, {90, 90}, {-100, -200}, {1, 1, 1, 0.7f}, "Images/test/blue");
  });
  Frames(2);
  const std::vector<std::function<void()>> changes = {
      [&] { label->text = "00:29:58"; },
      [&] {
        square->localPosition = {37.3f, -151.6f, 0};
      },
      [&] {  // a see-through cover over everything, as a banner's
        ImageNode("Cover", base, LayoutSizeOf(), {0, 0}, {0, 0, 0, 0.33f});
      },
      [&] { label->text = "00:29:57"; },
      [&] { Destroy(base->Child(base->ChildCount() - 1)); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    const uint64_t presented = host->presented();
    Frames(2);
    ASSERT_EQ(host->presented(), presented + 1) << "change " << i;
    const std::vector<uint8_t> inPart = WindowPixels(window->renderer());
    Expose();
    Frames(1);
    ASSERT_EQ(host->presented(), presented + 2);
    const std::vector<uint8_t> whole = WindowPixels(window->renderer());
    size_t differ = 0;
    for (size_t p = 0; p < whole.size(); ++p) differ += inPart[p] != whole[p];
    EXPECT_EQ(differ, 0u) << "change " << i;
  }
}

// A see-through shade is drawn only where nothing opaque after it hides it (a picture the game
// made, copied as it is, and a bar of one colour above the shade): put over the table between
// two frames and taken away again, what it leaves is what the whole frame draws, the table under
// it shaded to the last pixel and nothing of the picture or the bar shaded.
TEST_F(DesktopTest, AShadeIsLeftOutOnlyUnderWhatOpaqueCommandsAfterItCover) {
  Node* holder = nullptr;
  Start([&](Node* base) {
    Felt(base);
    holder = Node::Create("Holder");
    holder->SetParent(base);
    ImageNode("Bar", base, {640, 97.3f}, {0, -520.4f}, kBlue);  // as an ad banner, over all
  });
  // The new window's first exposures are drawn whole; the changes come after them.
  SDL_Delay(200);
  Frames(2);
  const std::array<uint8_t, 3> orange{200, 120, 40}, felt{40, 88, 58}, blue{30, 90, 220};
  const int pictureWidth = 253, pictureHeight = 169;  // its size on the window, to the pixel
  auto show = [&] {
    ImageNode("Shade", holder, LayoutSizeOf(), {0, 0}, {0, 0, 0, 0.33333334f});
    Node* picture = ImageNode("Picture", holder, {300.3f, 200.7f}, {-20.2f, 100.6f}, {1, 1, 1, 1});
    RgbaImage pixels{pictureWidth, pictureHeight, {}};
    for (int i = 0; i < pictureWidth * pictureHeight; ++i)
      pixels.rgba.insert(pixels.rgba.end(), {orange[0], orange[1], orange[2], 255});
    picture->image()->sprite = SpriteFromRgba(std::move(pixels));
    picture->image()->sprite->opaque = true;
  };
  auto hide = [&] {
    Destroy(holder->Child(1));
    Destroy(holder->Child(0));
  };
  for (const auto& [change, shaded] :
       std::vector<std::pair<std::function<void()>, bool>>{{show, true}, {hide, false}}) {
    const uint64_t presented = host->presented();
    change();
    Frames(2);
    ASSERT_EQ(host->presented(), presented + 1);
    const std::vector<uint8_t> inPart = WindowPixels(window->renderer());
    Expose();
    Frames(1);
    ASSERT_EQ(host->presented(), presented + 2);
    EXPECT_TRUE(inPart == WindowPixels(window->renderer())) << "shaded " << shaded;
    // Each pixel is the table (shaded or not), the picture or the bar, in its exact colour.
    std::map<std::array<uint8_t, 3>, int> colours;
    for (size_t p = 0; p < inPart.size(); p += 4)
      ++colours[{inPart[p], inPart[p + 1], inPart[p + 2]}];
    const std::array<uint8_t, 3> table = {inPart[0], inPart[1], inPart[2]};  // the top-left pixel
    EXPECT_EQ(table == felt, !shaded);
    EXPECT_EQ(colours.size(), shaded ? 3u : 2u);
    EXPECT_GT(colours[table], 0);
    EXPECT_GT(colours[blue], 0);
    EXPECT_EQ(colours[orange], shaded ? pictureWidth * pictureHeight : 0);
  }
}

// The window's own loop, closed after `seconds` as the window manager would.
void PlayFor(DesktopHost& host, double seconds) {
  const SDL_TimerID timer = SDL_AddTimer(
      static_cast<Uint32>(seconds * 1000),
      [](Uint32, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        return 0;
      },
      nullptr);
  host.PlayUntilClosed();
  SDL_RemoveTimer(timer);
}

// At rest the loop sleeps between the countdown's seconds and draws only those; a running
// tween gets a frame at the frame rate.
TEST_F(DesktopTest, TheLoopSleepsUntilTheCountdownsNextSecondAndDrawsOnlyThose) {
  Text* label = nullptr;
  Start([&](Node* base) {
    Felt(base);
    Node* n = Node::Create("Timer");
    n->size = {300, 60};
    n->SetParent(base);
    label = n->AddComponent<Text>();
    label->font = GetPlatform().resources().LoadFont("Fonts/Asap-Bold");
    const DateTime target = GetPlatform().clock().UtcNow().AddTicks(600 * kTicksPerSecond);
    n->AddComponent<Countdown>()->SetTimer("Test", target, 0, nullptr, label, nullptr, "", "");
  });
  host->SetPaced(true);
  const std::string before = label->text;
  const uint64_t frames = host->scene()->FrameCount(), presented = host->presented();
  const uint64_t start = SDL_GetTicks64();
  PlayFor(*host, 2.5);
  // However late a busy machine let it end: one picture a second, a few wake-ups, not 60.
  const double seconds = static_cast<double>(SDL_GetTicks64() - start) / 1000;
  EXPECT_NE(label->text, before);
  EXPECT_GE(host->presented() - presented, 1u);
  EXPECT_LE(static_cast<double>(host->presented() - presented), seconds + 1);
  EXPECT_LE(static_cast<double>(host->scene()->FrameCount() - frames), 4 * seconds + 4);
}

TEST_F(DesktopTest, ARunningTweenIsDrawnFrameAfterFrame) {
  Node* spinner = nullptr;
  Start([&](Node* base) {
    Felt(base);
    spinner = ImageNode("Spinner", base, {100, 40}, {0, 0}, kBlue);
  });
  host->SetPaced(true);
  spinner->AddComponent<Tween>()->RotateBy(30, 360, 0);
  Frames(1);
  const uint64_t presented = host->presented();
  const uint64_t frames = host->scene()->FrameCount();
  const uint64_t start = SDL_GetTicks64();
  PlayFor(*host, 1);
  // However slow a busy machine made the second: every frame that ran was drawn, and the loop
  // kept to the frame rate of the time that really passed.
  const double seconds = static_cast<double>(SDL_GetTicks64() - start) / 1000;
  const uint64_t drawn = host->presented() - presented;
  EXPECT_GE(drawn, 10u);
  EXPECT_GE(drawn + 1, host->scene()->FrameCount() - frames);
  EXPECT_LE(static_cast<double>(drawn), 60 * seconds + 2);
}

TEST_F(DesktopTest, MouseAndFingerTapsGoThroughTheButtonWithPressFeedback) {
  int taps = 0;
  Node* felt = nullptr;
  Start([&](Node* base) {
    felt = Felt(base);
    ButtonNode("DealBoard", base, {200, -300}, taps)->onClick = [&] {
      ++taps;
      felt->image()->color = Color::FromBytes(38, 69, 86);
    };
  });
  Shoot();
  EXPECT_TRUE(Near(Pixel({200, -300}), kBlue));

  Mouse(SDL_MOUSEBUTTONDOWN, {200, -300});
  Frames(1);
  Shoot();  // held down: tinted darker
  EXPECT_TRUE(Near(Pixel({200, -300}), {kBlue.r * 0.784f, kBlue.g * 0.784f, kBlue.b * 0.784f, 1}));
  EXPECT_EQ(taps, 0);

  Mouse(SDL_MOUSEBUTTONUP, {200, -300});
  Frames(1);
  EXPECT_EQ(taps, 1);
  Shoot();
  EXPECT_TRUE(Near(Pixel({0, 0}), Color::FromBytes(38, 69, 86)));
  EXPECT_TRUE(Near(Pixel({200, -300}), kBlue));

  // A finger taps as the mouse does.
  auto finger = [&](Uint32 type, Vec2 layout) {
    const ScreenView v = host->View();
    const Vec2 px = v.ToTarget(layout);
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = px.x / v.width;
    e.tfinger.y = px.y / v.height;
    SDL_PushEvent(&e);
    Frames(1);
  };
  finger(SDL_FINGERDOWN, {200, -300});
  finger(SDL_FINGERUP, {200, -300});
  EXPECT_EQ(taps, 2);

  // A press on the felt and a release on the button is no tap.
  Mouse(SDL_MOUSEBUTTONDOWN, {0, 200});
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, {200, -300});
  Frames(1);
  EXPECT_EQ(taps, 2);
}

TEST_F(DesktopTest, PicturesLandWhereTheirTransformsSay) {
  Start([&](Node* base) {
    Felt(base);
    ImageNode("Frame", base, {200, 100}, {-150, 300}, {1, 1, 1, 1}, "Images/test/frame");
    ImageNode("Turned", base, {200, 40}, {150, 300}, kBlue)->rotation = 90;
    ImageNode("Flipping", base, {100, 100}, {150, -100}, kBlue)->localScale = {0.3f, 1, 1};
    Node* tray = ImageNode("Tray", base, {100, 100}, {-150, -100});
    tray->AddComponent<Mask>()->showMaskGraphic = false;
    ImageNode("Chips", tray, {300, 50}, {0, 0}, kBlue);
    Node* gauge = ImageNode("Gauge", base, {100, 100}, {-150, -350});
    gauge->image()->type = ImageType::Filled;
    gauge->image()->fillAmount = 0.25f;
    int none = 0;
    ButtonNode("Off", base, {150, -350}, none)->interactable = false;
  });
  Shoot();
  const Color red = Color::FromBytes(220, 20, 20), white{1, 1, 1, 1};
  // Nine-slice: the border keeps its 10 units however far the frame stretches.
  EXPECT_TRUE(Near(Pixel({-150 - 100 + 5, 300}), red));
  EXPECT_TRUE(Near(Pixel({-150 - 100 + 40, 300}), white));  // stretched whole it would be red
  EXPECT_TRUE(Near(Pixel({-150, 300 + 50 - 5}), red));
  EXPECT_TRUE(Near(Pixel({-150, 300}), white));
  // Rotated a quarter turn: tall, not wide.
  EXPECT_TRUE(Near(Pixel({150, 300 + 80}), kBlue));
  EXPECT_TRUE(Near(Pixel({150 + 80, 300}), kFelt));
  // Narrowed on x only, as a card mid-flip.
  EXPECT_TRUE(Near(Pixel({150, -100 + 45}), kBlue));
  EXPECT_TRUE(Near(Pixel({150 + 25, -100}), kFelt));
  // The mask keeps the wide child inside its rectangle and draws nothing itself.
  EXPECT_TRUE(Near(Pixel({-150 + 40, -100}), kBlue));
  EXPECT_TRUE(Near(Pixel({-150 + 80, -100}), kFelt));
  EXPECT_TRUE(Near(Pixel({-150, -100 + 40}), kFelt));
  // A quarter of the radial fill: the top-right quadrant.
  EXPECT_TRUE(Near(Pixel({-150 + 25, -350 + 25}), white));
  EXPECT_TRUE(Near(Pixel({-150 - 25, -350 + 25}), kFelt));
  EXPECT_TRUE(Near(Pixel({-150 + 25, -350 - 25}), kFelt));
  // A disabled button: greyed and half see-through.
  const Color grey{kBlue.r * 0.784f, kBlue.g * 0.784f, kBlue.b * 0.784f, 1};
  EXPECT_TRUE(Near(Pixel({150, -350}), Over(grey, 0.5f, kFelt)));
}

TEST_F(DesktopTest, LabelsDrawTheirGlyphsWithTheFallbackFaceAndAreCached) {
  Text* label = nullptr;
  Node* felt = nullptr;
  Start([&](Node* base) {
    felt = Felt(base);
    Node* n = Node::Create("Spade");
    n->size = {200, 200};
    n->SetParent(base);
    label = n->AddComponent<Text>();
    label->font = GetPlatform().resources().LoadFont("Fonts/Asap-Bold");
    label->text = "<size=150>\xE2\x99\xA0</size>";
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleCenter;
  });
  ASSERT_NE(label->font, nullptr);
  Shoot();
  // The spade (from DejaVu: Asap has none) fills the middle of its box.
  EXPECT_TRUE(Near(Pixel({0, 0}), {1, 1, 1, 1}, 10));
  EXPECT_TRUE(Near(Pixel({0, 95}), kFelt));

  FontLibrary& fonts = host->renderer().fonts();
  TextRequest spade = TextRequest::Of(*label, {200, 200}, 1);
  const TextLayoutResult s = LayoutText(fonts, spade);
  ASSERT_EQ(s.lines.size(), 1u);
  ASSERT_EQ(s.lines[0].runs.size(), 1u);
  EXPECT_EQ(s.lines[0].runs[0].face, fonts.Fallback("Fonts/Asap-Bold", 150, false));

  // Unchanged labels are not rendered again; a changed one is, once.
  // (The felt changes every frame, so every frame is drawn.)
  auto drawnFrames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      felt->image()->color.r = 0.1f + 0.01f * i;
      Frames(1);
    }
  };
  const uint64_t renders = host->renderer().texts().Renders();
  const uint64_t presented = host->presented();
  drawnFrames(5);
  EXPECT_EQ(host->presented(), presented + 5);
  EXPECT_EQ(host->renderer().texts().Renders(), renders);
  label->text = "FREE<i>!</i>";
  drawnFrames(5);
  EXPECT_EQ(host->renderer().texts().Renders(), renders + 1);
}

// The window's start renders the first frame's labels while the window opens, at the size the
// window then draws them, asked for or fitted to the display, and makes its pictures' textures
// meanwhile: the first frame renders no label of its own.
TEST_F(DesktopTest, TheFirstFramesLabelsAreRenderedAheadAtTheSizeTheWindowDrawsThem) {
  struct Case {
    int width, height;
    float windowScale;  // 0: fitted to the display
  } cases[] = {{1080, 1920, 0.5f}, {540, 960, 0}};
  for (const Case& c : cases) {
    host.reset();
    window = std::make_unique<DesktopWindow>();  // opened as the game's start opens it
    options.screenWidth = c.width, options.screenHeight = c.height;
    options.windowScale = c.windowScale;
    host = std::make_unique<DesktopHost>(
        options,
        [&](Scene& s) {
          Node* base = s.FindContainer("BasePanel");
          Felt(base);
          ImageNode("Chip", base, {100, 100}, {0, -300}, {1, 1, 1, 1}, "Images/test/blue");
          for (const auto& [text, y] :
               {std::pair{"<size=150>\xE2\x99\xA0</size>", 0.0f}, std::pair{"00:29:57", 300.0f}}) {
            Node* n = Node::Create("Label");
            n->size = {200, 200};
            n->localPosition = {0, y, 0};
            n->SetParent(base);
            auto* label = n->AddComponent<Text>();
            label->font = GetPlatform().resources().LoadFont("Fonts/Asap-Bold");
            label->text = text;
            label->fontSize = 40;
            label->alignment = TextAnchor::MiddleCenter;
          }
        },
        *window);
    host->SetPaced(false);
    std::string error;
    ASSERT_TRUE(host->StartWhileWindowOpens(error)) << error;
    EXPECT_EQ(host->renderer().textures().Count(), 1u) << "the picture is a texture already";
    Frames(1);
    EXPECT_EQ(host->renderer().texts().Prefetched(), 2u) << c.width << " at " << c.windowScale;
    EXPECT_EQ(host->renderer().texts().Renders(), 0u) << c.width << " at " << c.windowScale;
    Shoot();
    EXPECT_TRUE(Near(Pixel({0, 0}), {1, 1, 1, 1}, 10)) << "the spade shows";
  }
}

TEST_F(DesktopTest, BestFitShrinksLongTextIntoItsBoxAndPlainTextWraps) {
  Start([&](Node* base) { Felt(base); });
  FontLibrary& fonts = host->renderer().fonts();
  TextRequest r;
  r.fontPath = "Fonts/Asap-Bold";
  r.markup = "You don't have enough coins to bet.";
  r.box = {400, 60};
  r.fontSize = 40;
  r.maxSize = 40;
  r.minSize = 10;
  const TextLayoutResult wrapped = LayoutText(fonts, r);
  EXPECT_GT(wrapped.lines.size(), 1u);
  EXPECT_EQ(wrapped.size, 40);
  for (const TextLine& line : wrapped.lines) EXPECT_LE(line.width, 400);

  r.bestFit = true;
  const int filesRead = fonts.filesRead();
  const TextLayoutResult fit = LayoutText(fonts, r);
  EXPECT_LT(fit.size, 40);
  EXPECT_GE(fit.size, 10);
  EXPECT_LE(fit.height, 60);
  EXPECT_TRUE(fit.fits);
  // The search tried several sizes of a font already read: no file read again, and the same
  // search again opens no face.
  EXPECT_EQ(fonts.filesRead(), filesRead);
  const int opened = fonts.facesOpened();
  EXPECT_EQ(LayoutText(fonts, r).size, fit.size);
  EXPECT_EQ(fonts.facesOpened(), opened);
  r.lineSpacing = 2;
  r.box = {150, 400};
  const TextLayoutResult spaced = LayoutText(fonts, r);
  ASSERT_GE(spaced.lines.size(), 2u);
  EXPECT_NEAR(spaced.lines[1].top - spaced.lines[0].top, 2 * spaced.lines[0].skip, 1);
}

TEST_F(DesktopTest, TheSizesOfAFontShareOneFaceAndEachMeasuresAtItsOwnSize) {
  Start([&](Node* base) { Felt(base); });
  auto width = [](const FontFace& face) {
    int w = 0, h = 0;
    TTF_SizeUTF8(face.Use(), "BLACKJACK PAYS 3 TO 2", &w, &h);
    return w;
  };
  // Each size alone in a library of its own: the widths the shared face must give.
  int alone[2] = {};
  for (int i = 0; i < 2; ++i) {
    FontLibrary own(options.resources, nullptr);
    alone[i] = width(own.Face("Fonts/Asap-Bold", i ? 40 : 20, false));
  }
  ASSERT_GT(alone[1], alone[0] * 3 / 2);

  FontLibrary fonts(options.resources, nullptr);
  const FontFace small = fonts.Face("Fonts/Asap-Bold", 20, false);
  const FontFace big = fonts.Face("Fonts/Asap-Bold", 40, false);
  EXPECT_FALSE(small == big);
  // Taken in turns, each size measures as it does alone, and its line metrics are its own.
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(width(small), alone[0]);
    EXPECT_EQ(width(big), alone[1]);
    const int bigSkip = TTF_FontLineSkip(big.Use());
    EXPECT_LT(TTF_FontLineSkip(small.Use()), bigSkip);
  }
  EXPECT_EQ(fonts.facesOpened(), 1);
  fonts.Face("Fonts/Asap-Bold", 30, true);  // the slanted face is a face of its own
  EXPECT_EQ(fonts.facesOpened(), 2);
  EXPECT_EQ(fonts.filesRead(), 1);
}

// The inked columns of a rendered label, in layout units from the box's centre.
std::pair<float, float> InkSpan(const TextBitmap& b, float scale) {
  int first = -1, last = -1;
  SDL_LockSurface(b.surface);
  for (int x = 0; x < b.surface->w; ++x)
    for (int y = 0; y < b.surface->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(b.surface->pixels) + y * b.surface->pitch;
      if ((reinterpret_cast<const uint32_t*>(row)[x] >> 24) > 64) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  SDL_UnlockSurface(b.surface);
  return {b.left + first / scale, b.left + (last + 1) / scale};
}

TEST_F(DesktopTest, TextKeepsItsLayoutWidthAtEveryWindowScale) {
  Start([&](Node* base) { Felt(base); });
  FontLibrary& fonts = host->renderer().fonts();
  struct Case {
    const char* text;
    int size;
    Vec2 box;
  } cases[] = {
      {"00:29:57", 25, {200, 50}},  // the bonus countdown, which sits at the screen's edge
      {"You need more coins to double you hand.", 30, {560, 60}},
  };
  for (const Case& c : cases) {
    TextRequest r;
    r.fontPath = "Fonts/Asap-Bold";
    r.markup = c.text;
    r.fontSize = c.size;
    r.box = c.box;
    r.alignment = TextAnchor::MiddleCenter;
    r.scale = 1;
    TextBitmap one = RenderText(fonts, r);
    ASSERT_NE(one.surface, nullptr);
    const auto [left1, right1] = InkSpan(one, 1);
    SDL_FreeSurface(one.surface);
    for (float scale : {0.48f, 0.75f, 1.5f, 2.25f}) {
      r.scale = scale;
      TextBitmap b = RenderText(fonts, r);
      ASSERT_NE(b.surface, nullptr);
      const auto [left, right] = InkSpan(b, scale);
      SDL_FreeSurface(b.surface);
      // Within a pixel of the target and a unit of the layout at scale 1.
      const float slack = 1 / scale + 1;
      EXPECT_NEAR(left, left1, slack) << c.text << " at " << scale;
      EXPECT_NEAR(right, right1, slack) << c.text << " at " << scale;
    }
  }
}

TEST_F(DesktopTest, KeysPressTheSameButtonsAFingerWould) {
  int deals = 0, hits = 0, cancels = 0, oks = 0;
  Node* hit = nullptr;
  Node* confirm = nullptr;
  Start([&](Node* base) {
    Felt(base);
    ButtonNode("DealBoard", base, {240, -160}, deals);
    hit = ButtonNode("Hit Button", base, {320 + 115, 0}, hits)->node();  // parked off screen
    Node* alert = ImageNode("Alert", base, LayoutSizeOf(), {0, 0}, {0, 0, 0, 0.25f});
    ButtonNode("OK", alert, {0, -120}, oks)->onClick = [&oks, alert] {
      ++oks;
      Destroy(alert);
    };
    confirm = ImageNode("Confirm", base, LayoutSizeOf(), {0, 0}, {0, 0, 0, 0.25f});
    Node* popup = ImageNode("Popup", confirm, {636, 536}, {0, 0}, {1, 1, 1, 1});
    ButtonNode("OK", popup, {107, -120}, oks);
    ButtonNode("CANCEL", popup, {-107, -120}, cancels)->onClick = [&cancels, &confirm] {
      ++cancels;
      Destroy(confirm);
    };
  });
  int sheetCancels = 0;
  Node* system = host->scene()->FindContainer("SystemPanel");
  ASSERT_NE(system, nullptr);
  Node* sheet = ImageNode("Purchase Sheet", system, LayoutSizeOf(), {0, 0}, {0, 0, 0, 0.3f});
  ButtonNode("Cancel", sheet, {-110, -120}, sheetCancels)->onClick = [&sheetCancels, sheet] {
    ++sheetCancels;
    Destroy(sheet);
  };
  Frames(1);
  Key(SDLK_SPACE);  // the sheet and the dialogs' backdrops take the tap
  EXPECT_EQ(deals, 0);
  Key(SDLK_ESCAPE);  // a system sheet over the game goes first
  Frames(1);
  EXPECT_EQ(sheetCancels, 1);
  EXPECT_EQ(cancels, 0);
  Key(SDLK_ESCAPE);  // then the top dialog refuses
  Frames(1);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 0);
  Key(SDLK_ESCAPE);  // then the alert beneath closes with its only button
  Frames(1);
  EXPECT_EQ(oks, 1);
  Key(SDLK_ESCAPE);  // nothing left to close
  Key(SDLK_SPACE);
  EXPECT_EQ(deals, 1);
  Key(SDLK_h);
  EXPECT_EQ(hits, 0);
  hit->localPosition.x = 115;  // slid on screen for the player's turn
  Key(SDLK_h);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(oks, 1);
}

TEST_F(DesktopTest, TheGamePlaysARoundThroughTheWindowAndItsPixelsShowTheTable) {
  options.resources = CARDORIN_TEST_RESOURCES;
  options.screenWidth = 540;
  options.screenHeight = 960;
  host = std::make_unique<DesktopHost>(options, InstallGame, *window);
  host->SetPaced(false);
  host->StartRun();
  Frames(90);
  Scene& scene = *host->scene();
  Node* felt = scene.FindPath("BasePanel/Table");
  Node* deal = scene.FindPath("BasePanel/DealBoard");
  ASSERT_TRUE(felt && deal);
  const Color feltColor = felt->image()->color;
  const Vec2 openFelt{-250, 100};  // left of the seat, below the rule banner

  Shoot();
  EXPECT_TRUE(Near(Pixel(openFelt), feltColor));
  const ArtPoint button = SolidPointOf(deal, 0.22f, 0.38f);  // above the caption
  ASSERT_TRUE(button.found);
  EXPECT_TRUE(Near(Pixel(button.world), button.color));

  // The tray scrolls under a drag and no chip is staked by it; a click stakes one.
  Node* panel = scene.FindPath("BasePanel/ChipBoard/ChipBoard Panel");
  Node* chip = scene.FindPath("BasePanel/ChipBoard/ChipBoard Panel/Chip#3");
  Node* stake = scene.FindPath("BasePanel/Bet/Bet BG/Bet");
  ASSERT_TRUE(panel && chip && stake);
  const std::string staked = stake->text()->text;
  const float panelX = panel->localPosition.x;
  Mouse(SDL_MOUSEBUTTONDOWN, chip->WorldPosition());
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    Move(chip->WorldPosition() - Vec2{20.0f * i, 0});
    Frames(1);
  }
  Mouse(SDL_MOUSEBUTTONUP, chip->WorldPosition());
  Frames(60);
  EXPECT_NE(panel->localPosition.x, panelX);
  EXPECT_EQ(stake->text()->text, staked);
  Node* onScreen = nullptr;  // the tray has moved: a chip now in the middle
  for (Node* c : panel->Children())
    if (std::fabs(c->WorldPosition().x) < 160 && !onScreen) onScreen = c;
  ASSERT_NE(onScreen, nullptr);
  Click(onScreen->WorldPosition());
  EXPECT_EQ(scene.LastPressTarget(), onScreen);
  EXPECT_NE(stake->text()->text, staked);

  ASSERT_EQ(DriverCommands().count("shoe"), 1u);
  DriverCommands()["shoe"]("108 209 308 110 102");
  Mouse(SDL_MOUSEBUTTONDOWN, deal->WorldPosition());
  Frames(1);
  Shoot();  // held: the deal button darkens
  EXPECT_TRUE(Near(Pixel(button.world),
                   {button.color.r * 0.784f, button.color.g * 0.784f, button.color.b * 0.784f, 1}));
  Mouse(SDL_MOUSEBUTTONUP, deal->WorldPosition());
  Frames(240);

  Shoot();
  EXPECT_TRUE(Near(Pixel(openFelt), feltColor));
  Node* player = scene.FindPath("BasePanel/Player");
  ASSERT_NE(player, nullptr);
  Node* top = scene.FindPath("BasePanel/Player/Card[1]/Front");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->image()->sprite->path, "Images/cards/10_1");
  const ArtPoint face = SolidPointOf(top, 0.55f, 0.95f);
  ASSERT_TRUE(face.found);
  EXPECT_TRUE(Near(Pixel(face.world), face.color))
      << "card face at " << face.world.x << "," << face.world.y;
  // The deal button has slid off; its old place shows the felt.
  EXPECT_TRUE(Near(Pixel(button.world), feltColor));

  // H hits through the Hit button, now on the screen: a third card.
  EXPECT_EQ(scene.FindPath("BasePanel/Player/Card[2]"), nullptr);
  Key(SDLK_h);
  Frames(120);
  EXPECT_NE(scene.FindPath("BasePanel/Player/Card[2]"), nullptr);
}

// The browser's host makes the pictures a round shows ahead of the deal; the window makes each
// when it first shows it, and keeps no more.
TEST_F(DesktopTest, PicturesTheGamePreparesAreMadeAfterTheFirstFrameOnlyByAHostThatAsks) {
  options.resources = CARDORIN_TEST_RESOURCES;
  for (bool ahead : {true, false}) {
    host.reset();
    host = std::make_unique<DesktopHost>(options, InstallGame, *window);
    host->SetPaced(false);
    if (ahead) host->MakePicturesAhead();
    host->StartRun();
    Frames(1);
    const TextureCache& textures = host->renderer().textures();
    EXPECT_FALSE(textures.Has("Images/cards/back")) << "made in the first frame";
    Frames(600);
    for (const char* picture : {"Images/cards/back", "Images/cards/01_1", "Images/cards/13_4",
                                "Images/common/score_bg", "Images/common/t_blackjack"})
      EXPECT_EQ(textures.Has(picture), ahead) << picture << (ahead ? " ahead" : " in the window");
  }
}

TEST_F(DesktopTest, QShowsTheCoachsHintForTheHandInPlayWithHintsOff) {
  options.resources = CARDORIN_TEST_RESOURCES;
  host = std::make_unique<DesktopHost>(options, InstallGame, *window);
  host->SetPaced(false);
  host->StartRun();
  Frames(90);
  Scene& scene = *host->scene();
  ASSERT_EQ(DriverCommands().count("shoe"), 1u);
  DriverCommands()["shoe"]("110 207 310 206");  // hard 16 against a 10: hit
  Key(SDLK_SPACE);                              // deals the first stake
  Frames(240);
  Node* hit = scene.FindPath("BasePanel/ButtonBoard/Hit Button");
  ASSERT_NE(hit, nullptr);
  auto largestScale = [&](int frames) {
    float largest = 0;
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      largest = std::max(largest, hit->localScale.x);
    }
    return largest;
  };
  EXPECT_EQ(largestScale(60), 1.0f);
  Key(SDLK_q);
  EXPECT_GT(largestScale(60), 1.05f);
  Key(SDLK_h);  // the hit takes the card, and the pulse stops in that frame
  EXPECT_EQ(hit->localScale.x, 1.0f);
  EXPECT_EQ(largestScale(120), 1.0f) << "shown once: the next decision shows nothing by itself";
}

class PauseProbe : public Component {
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST_F(DesktopTest, MinimisingSendsTheGameToTheBackgroundAndRestoringBringsItBack) {
  PauseProbe* probe = nullptr;
  Start([&](Node* base) { probe = Felt(base)->AddComponent<PauseProbe>(); });
  auto windowEvent = [&](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->window());
    e.window.event = id;
    SDL_PushEvent(&e);
    Frames(1);
  };
  windowEvent(SDL_WINDOWEVENT_EXPOSED);  // on the screen at last, whatever the server did
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(host->backgrounded());
  EXPECT_TRUE(host->mixer().paused());
  windowEvent(SDL_WINDOWEVENT_HIDDEN);  // already away: told once
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(host->mixer().paused());
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  windowEvent(SDL_WINDOWEVENT_SHOWN);
  // The start-up's own hide and show of a new window counted for nothing.
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DesktopTest, EffectsPlayOneShotsAndOneDelayedVoiceThatPausingHolds) {
  Start([&](Node* base) { Felt(base); });
  Frames(1);  // the device opens once the first frame is shown
  MixerAudio& audio = host->mixer();
  ASSERT_TRUE(audio.open());
  auto beep = GetPlatform().resources().LoadSound("Sounds/test/beep");
  ASSERT_NE(beep, nullptr);
  auto effects = audio.CreatePlayer();
  effects->PlayOneShot(beep);
  effects->PlayOneShot(beep);  // overlapping
  effects->clip = beep;
  effects->PlayDelayed(0.2f);
  EXPECT_TRUE(effects->IsPlaying());
  auto howMany = [&](const std::string& how) {
    int n = 0;
    for (const PlayedSound& p : audio.Played()) n += p.how == how;
    return n;
  };
  EXPECT_EQ(howMany("oneshot"), 2);
  EXPECT_EQ(howMany("delayed"), 0);
  audio.Pause(true);
  SDL_Delay(300);
  audio.Update();
  EXPECT_EQ(howMany("delayed"), 0);  // the paused time does not count
  audio.Pause(false);
  audio.Update();
  EXPECT_EQ(howMany("delayed"), 0);
  SDL_Delay(250);
  audio.Update();
  EXPECT_EQ(howMany("delayed"), 1);
  EXPECT_TRUE(effects->IsPlaying());
  effects->PlayDelayed(5);  // a later delayed clip replaces the sounding one
  effects->Stop();
  EXPECT_FALSE(effects->IsPlaying());
}

TEST_F(DesktopTest, TheMusicLoopStreamsFromItsCompressedFileAndPausesWithTheGame) {
  std::filesystem::create_directories(res / "Sounds/test");
  std::filesystem::copy_file(std::string(CARDORIN_TEST_RESOURCES) + "/Sounds/bgm_1.ogg",
                             res / "Sounds/test/music.ogg");
  Start([&](Node* base) { Felt(base); });
  MixerAudio& audio = host->mixer();
  auto music = GetPlatform().resources().LoadSound("Sounds/test/music");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length, 30.0f);
  auto player = audio.CreatePlayer();
  player->clip = music;
  player->loop = true;
  player->volume = 0.5f;
  // The first frame is on the screen before the sound device opens; the music asked for
  // meanwhile starts on the next frame, when it does.
  EXPECT_EQ(host->presented(), 1u);
  EXPECT_FALSE(audio.open());
  player->Play();
  EXPECT_FALSE(Mix_PlayingMusic());
  Frames(1);
  ASSERT_TRUE(audio.open());
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  // An effect meanwhile sounds on a channel of its own and leaves the music alone.
  auto effects = audio.CreatePlayer();
  effects->PlayOneShot(GetPlatform().resources().LoadSound("Sounds/test/beep"));
  EXPECT_TRUE(Mix_PlayingMusic());
  audio.Pause(true);
  EXPECT_TRUE(Mix_PausedMusic());
  audio.Pause(false);
  EXPECT_FALSE(Mix_PausedMusic());
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(Mix_PlayingMusic());
  player->Play();
  player.reset();  // a player going away takes its music with it
  EXPECT_FALSE(Mix_PlayingMusic());
}

// Pictures decoded ahead on their threads come out whole; anything else is left to the usual
// loading (and its log line), never handed out twice.
TEST(PicturePrefetchTest, HandsOutEachPictureAskedForOnceAndNothingElse) {
  const std::string images = std::string(CARDORIN_TEST_RESOURCES) + "/Images/";
  const std::string felt = images + "common/popup_bg.png", chip = images + "chips/5.png";
  cardorin::testing::TempDir dir;
  const std::string broken = dir.path() + "/broken.png";
  std::ofstream(broken) << "not a picture";
  PicturePrefetch prefetch;
  prefetch.Start({felt, chip, broken});
  for (const std::string& file : {felt, chip}) {
    SDL_Surface* decoded = prefetch.Take(file);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(decoded, nullptr) << file;
    ASSERT_NE(loaded, nullptr) << file;
    EXPECT_EQ(decoded->w, loaded->w) << file;
    EXPECT_EQ(decoded->h, loaded->h) << file;
    EXPECT_EQ(prefetch.Take(file), nullptr) << file << " is handed out once";
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(loaded);
  }
  EXPECT_EQ(prefetch.Take(broken), nullptr);
  EXPECT_EQ(prefetch.Take(images + "chips/10.png"), nullptr) << "not asked for";
}

TEST(BrowserUrlOpenerTest, OnlyWellFormedWebLinksLeaveTheGame) {
  struct Case {
    const char* url;
    bool web;
  };
  for (const Case& c :
       {Case{"https://play.google.com/store/apps/details?id=x", true},
        Case{"HTTP://example.com/a", true}, Case{"https://", false},
        Case{"market://details?id=x", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"https://a.com/x y", false},
        Case{"https://a.com/\n--flag", false}, Case{"https://a.com/\x01", false}, Case{"", false}})
    EXPECT_EQ(BrowserUrlOpener::IsWebLink(c.url), c.web) << c.url;
  EXPECT_FALSE(BrowserUrlOpener::IsWebLink("https://a.com/" + std::string(3000, 'a')));
}

}  // namespace
