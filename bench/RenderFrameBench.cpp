// The window's cost of one frame on a busy table (four split hands, chips in flight, labels
// with outlines, a masked chip tray), with the real renderer: building the draw list, handing
// it to SDL, and the whole frame (input, frame updates, drawing, present). The baseline draws
// the same pictures and labels with one plain SDL_RenderCopyEx each. Runs on $DISPLAY, or on a
// private Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/XvfbDisplay.h"
#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Mask.h"
#include "cardorin/Outline.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

// Four benchmarks share one static Bench, so all of them measure the same window, host and busy
// table. Its constructor runs warm-up frames first, and the submit and plain-copy benchmarks then
// read the draw list the host holds. BM_WholeFrame is the only one that moves the table on; it
// runs before BM_PlainSdlCopies, which therefore copies the last whole frame's list.
// SummaryReporter gathers the CPU times by function name and compares them once the runs are over.
constexpr float kFrame = 1.0f / 60;

// The constructor builds the whole scene and Step only changes it. The table keeps raw pointers to
// the nodes and components it moves, so Step may run only while that scene is alive.
class BusyTable {
 public:
  explicit BusyTable(Node* base) : base_(base), res_(GetPlatform().resources()) {
    Picture("Table", base, "", {640, 1138}, {0, 0}, Color::FromBytes(40, 88, 58));
    Picture("TableBottom", base, "Images/common/frame_02", {640, 268}, {0, -435});
    Picture("Rule", base, "Images/common/tt_01", {}, {0, 235});
    Picture("Deck", base, "Images/common/carddeck", {}, {270, 538})->localScale = {0.5f, 0.5f, 1};
    const char* icons[] = {"bt_option", "bt_rank", "bt_free"};
    for (int i = 0; i < 3; ++i)
      Picture("Icon", base, std::string("Images/common/") + icons[i], {}, {-275, 520 - 70.0f * i})
          ->AddComponent<Button>();
    timer_ = Label("Timer", base, "00:29:59", 25, {200, 50}, {-275, 345});
    // An empty bet makes Hand stop after the score, so this hand gets no bet label and no chips.
    Hand({0, 380}, 2, "");
    for (int seat = 0; seat < 4; ++seat) Hand({-225 + 150.0f * seat, -20}, 3, "$80.00");
    // The chips run from x = -300 to 285 in steps of 15. Each one's Tween goes into flying_, which
    // Slide walks, so the first Slide must come after this loop.
    for (int i = 0; i < 40; ++i) {
      Node* chip = Picture("Chip", base, "Images/chips/" + std::to_string(kDenoms[i % 12]), {},
                           {-300 + 15.0f * i, -250 + 4.0f * (i % 9)});
      chip->localScale = {0.5f, 0.5f, 1};
      flying_.push_back(chip->AddComponent<Tween>());
    }
    Node* board = Node::Create("ButtonBoard");
    board->SetParent(base);
    board->localPosition = {0, -315, 0};
    const char* captions[] = {"STAND", "HIT", "DOUBLE", "SPLIT"};
    // The buttons are laid from right to left: STAND at x = 245, then 80, -85 and SPLIT at -250.
    // SPLIT alone is not interactable.
    for (int i = 0; i < 4; ++i) {
      Node* b = Picture("Action", board, "Images/common/bt_blue", {130, 70}, {245 - 165.0f * i, 0});
      b->AddComponent<Button>()->interactable = i < 3;
      Label("Caption", b, captions[i], 32, {130, 50}, {0, 0});
    }
    // The tray is 640 wide, so it reaches 320 to each side, while its chips have their centres
    // from -440 to 440. The outer two on each side lie beyond the edge, which gives the mask
    // something to cut.
    Node* tray = Picture("ChipBoard", base, "", {640, 260}, {0, -470});
    tray->AddComponent<Mask>()->showMaskGraphic = false;
    for (int i = 0; i < 12; ++i)
      Picture("Chip#", tray, "Images/chips/" + std::to_string(kDenoms[i]), {}, {(i - 5.5f) * 80, 0})
          ->AddComponent<Button>();
    Node* cash = Picture("Cash", base, "Images/common/coin", {}, {0, -430});
    Label("Cash", cash, "$920.00", 35, {260, 50}, {56, 0});
    Node* deal =
        Picture("DealBoard", base, "Images/common/bt_circle_blue", {120, 120}, {240, -160});
    Label("DealButton Label", deal, "REBET", 24, {100, 100}, {-2, 3});
    flip_ = Picture("Card", base, "Images/cards/01_1", {}, {250, 100});
    Slide();
  }

  // One frame of the round's motion: chips slide to and fro, a card turns, the countdown ticks.
  void Step() {
    // Sixty frames of kFrame are one second of scene time. At frame 60 the countdown shows 59 - 1
    // = 58, and at frame 3600 it is back at 59.
    if (++frames_ % 60 == 0) {
      Slide();
      timer_->text = "00:29:" + std::to_string(59 - (frames_ / 60) % 60);
    }
    // The absolute value keeps the scale between 0 and 1, so the card narrows and widens without
    // being mirrored, about once in 63 frames (pi / 0.05).
    flip_->localScale.x = std::fabs(std::cos(frames_ * 0.05f));
  }

 private:
  // These values are parts of sprite names, and both chip loops count on there being twelve of
  // them.
  static constexpr int kDenoms[12] = {1, 5, 10, 25, 50, 100, 500, 1000, 2000, 5000, 10000, 25000};

  Node* Picture(const std::string& name, Node* parent, const std::string& sprite, Vec2 size,
                Vec2 at, Color color = {}) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    n->localPosition = {at.x, at.y, 0};
    auto* img = n->AddComponent<Image>();
    img->type = ImageType::Sliced;
    img->color = color;
    if (!sprite.empty()) img->sprite = res_.LoadSprite(sprite);
    // A width of 0 asks for the sprite's own size; the height is not looked at. Without a sprite
    // the size stays as given.
    n->size = size.x == 0 && img->sprite ? Vec2{static_cast<float>(img->sprite->width),
                                                static_cast<float>(img->sprite->height)}
                                         : size;
    return n;
  }
  // Returns the Text so that a caller can change it later, as Step does with the countdown.
  Text* Label(const std::string& name, Node* parent, const std::string& text, int size, Vec2 box,
              Vec2 at) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    n->localPosition = {at.x, at.y, 0};
    n->size = box;
    auto* t = n->AddComponent<Text>();
    t->font = res_.LoadFont("Fonts/Asap-Bold");
    t->text = text;
    t->fontSize = t->maxSize = size;
    t->bestFit = true;
    t->alignment = TextAnchor::MiddleCenter;
    n->AddComponent<Outline>()->effectColor = {0, 0, 0.25f, 1};
    return t;
  }
  // Cards overlap, 25 units apart from x = -30, and their faces follow from the index: 08_1, 10_2,
  // 08_3 for three cards.
  void Hand(Vec2 at, int cards, const std::string& bet) {
    Node* seat = Picture("Hand", base_, "Images/common/hand_bg", {150, 130}, at);
    for (int c = 0; c < cards; ++c) {
      const std::string face =
          "Images/cards/" + std::string(c % 2 ? "10" : "08") + "_" + std::to_string(1 + c % 4);
      Picture("Card", seat, face, {}, {-30 + 25.0f * c, 0})->localScale = {0.8f, 0.8f, 1};
    }
    Node* score = Picture("Score", seat, "Images/common/score_bg", {}, {0, 90});
    Label("Score Label", score, "18", 30, {70, 40}, {0, 0});
    if (bet.empty()) return;
    Label("Bet Label", seat, bet, 26, {150, 40}, {0, -100});
    for (int i = 0; i < 3; ++i)
      Picture("Bet Chip", seat, "Images/chips/25", {}, {0, -140 + 5.0f * i})->localScale = {
          0.5f, 0.5f, 1};
  }
  // The sideways offset changes sign on each call, so a move of 60 to the right is followed by one
  // of 60 to the left.
  void Slide() {
    flipDirection_ = !flipDirection_;
    for (size_t i = 0; i < flying_.size(); ++i) {
      flying_[i]->MoveBy(1, {flipDirection_ ? 60.0f : -60.0f, i % 2 ? 30.0f : -30.0f, 0}, 0);
      flying_[i]->RotateBy(1, 90, 0);
    }
  }

  Node* base_;
  Resources& res_;
  Text* timer_ = nullptr;
  Node* flip_ = nullptr;
  std::vector<Tween*> flying_;
  bool flipDirection_ = false;
  int frames_ = 0;
};

// The window, the host and the table, made once for every benchmark.
struct Bench {
  Bench() {
    // The display has to be chosen before the window opens. If Xvfb does not start, the code goes
    // on, and a failure to open the window ends the program below.
    if (!std::getenv("DISPLAY")) {
      xvfb = std::make_unique<testing::XvfbDisplay>();
      if (xvfb->ok()) xvfb->Use();
    }
    Options o;
    o.mode = RunMode::Script;
    o.resources = CARDORIN_RESOURCES;
    o.windowScale = 0.5f;
    o.seed = 1;
    // mkdtemp writes the final name into this array, so it can't be a string literal. When it
    // fails, /tmp itself is used.
    char pattern[] = "/tmp/cardorin-bench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    o.dataDir = dir + "/data";
    o.cacheDir = dir + "/cache";
    std::string error;
    window = DesktopWindow::Open(o, error);
    if (!window) {
      std::fprintf(stderr, "bench_render_frame: %s\n", error.c_str());
      std::exit(1);
    }
    // The table needs the scene's BasePanel, so it is made in the callback given to the host.
    // Frame uses the table without a check and relies on that callback having run.
    host = std::make_unique<DesktopHost>(
        o, [this](Scene& s) { table = std::make_unique<BusyTable>(s.FindContainer("BasePanel")); },
        *window);
    host->SetPaced(false);
    host->StartRun();
    // Two seconds of scene time, so that work done only on the first drawing stays out of the
    // timings.
    for (int i = 0; i < 120; ++i) Frame();
  }
  // The step is a fixed kFrame whatever the wall time, so a slow machine simulates the same motion
  // per frame as a fast one.
  void Frame() {
    table->Step();
    host->RunFrame(kFrame);
  }
  // Members are destroyed in reverse order: the host goes before the window it refers to, and the
  // window before the display it is on. Keep this order.
  std::unique_ptr<testing::XvfbDisplay> xvfb;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<BusyTable> table;
  std::unique_ptr<DesktopHost> host;
};

Bench& TheBench() {
  static Bench b;
  return b;
}

void Commands(benchmark::State& state, const DrawList& list) {
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["labels"] = static_cast<double>(list.texts.size());
}

// The scene stands still here, so every iteration builds the same frame, into a list of its own
// and not the host's.
void BM_BuildDrawList(benchmark::State& state) {
  Bench& b = TheBench();
  DrawListBuilder builder;
  DrawList list;
  const Affine toTarget = b.host->View().LayoutToTarget();
  for (auto _ : state) {
    builder.Build(*b.host->scene(), toTarget, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  Commands(state, list);
}

void BM_SubmitDrawList(benchmark::State& state) {
  Bench& b = TheBench();
  const DrawList& list = b.host->drawList();
  const float scale = b.host->View().pixelsPerUnit;
  for (auto _ : state) {
    b.host->renderer().Submit(list, scale);
    // SDL may queue draw calls until a flush or a present. With no present in this loop, the flush
    // makes each iteration pay for its own commands.
    SDL_RenderFlush(b.window->renderer());
  }
  Commands(state, list);
}

void BM_WholeFrame(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) b.Frame();
  Commands(state, b.host->drawList());
}

// The same pictures and labels, each with one SDL_RenderCopyEx at its place, then present.
void BM_PlainSdlCopies(benchmark::State& state) {
  Bench& b = TheBench();
  SDL_Renderer* r = b.window->renderer();
  const DrawList& list = b.host->drawList();
  const float scale = b.host->View().pixelsPerUnit;
  // A null texture marks a plain rectangle, drawn with a fill instead of a copy.
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect at;
    SDL_Color color;
  };
  std::vector<Copy> copies;
  // Boxes and textures are looked up before the timed loop, so only the drawing is measured. Each
  // command becomes one upright copy over the bounds of all its points, even where the original is
  // turned.
  for (const DrawCommand& c : list.commands) {
    Copy copy{nullptr, {}, {255, 255, 255, 255}};
    // The box starts inside out, so the first point sets all four edges. Points (10, 20) and (40,
    // 5) give x0 = 10, y0 = 5, x1 = 40, y1 = 20, hence a place of {10, 5, 30, 15}.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto grow = [&](Vec2 p) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    };
    // A label's corners still have to go through toTarget, while the vertices of other commands
    // are used as they stand. Because grow takes minima and maxima, it doesn't matter which corner
    // ends up on top.
    if (c.text >= 0) {
      const TextDraw& t = list.texts[c.text];
      const auto& e = b.host->renderer().texts().Get(TextRequest::Of(*t.text, t.box, scale));
      copy.texture = e.texture;
      grow(t.toTarget.Apply({e.left, e.bottom}));
      grow(t.toTarget.Apply({e.right, e.top}));
    } else {
      if (c.sprite) copy.texture = b.host->renderer().textures().Get(*c.sprite);
      for (size_t i = 0; i < c.vertexCount; ++i) grow(list.vertices[c.firstVertex + i].position);
    }
    copy.at = {x0, y0, x1 - x0, y1 - y0};
    copies.push_back(copy);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies) {
      if (c.texture) {
        SDL_RenderCopyExF(r, c.texture, nullptr, &c.at, 0, nullptr, SDL_FLIP_NONE);
      } else {
        SDL_RenderFillRectF(r, &c.at);
      }
    }
    SDL_RenderPresent(r);
  }
  Commands(state, list);
}

BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmitDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSdlCopies)->Unit(benchmark::kMicrosecond);

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Failed runs and aggregates such as means are left out. With repetitions the last one wins.
    // The time is per iteration in the benchmark's own unit, so the summary's microseconds depend
    // on the Unit calls above.
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration)
        cpu_[r.run_name.function_name] = r.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(TheBench().window->renderer(), &info);
    std::printf("\nBusy table, CPU microseconds per frame (%s renderer; budget 16667 at 60 fps):\n",
                info.name ? info.name : "?");
    // The keys must match the benchmark function names. One that was filtered out reads as 0,
    // which is why the ratio below checks plain first.
    const double whole = cpu_["BM_WholeFrame"], plain = cpu_["BM_PlainSdlCopies"];
    std::printf("  build the draw list   %10.1f\n", cpu_["BM_BuildDrawList"]);
    std::printf("  hand it to SDL        %10.1f\n", cpu_["BM_SubmitDrawList"]);
    // One percent of the 16667 microsecond budget is 166.67, so a frame of 2000 microseconds shows
    // as 12.0%.
    std::printf("  whole frame           %10.1f   (%.1f%% of the budget)\n", whole, whole / 166.67);
    std::printf("  plain SDL copies      %10.1f   whole frame / plain = %.2fx\n", plain,
                plain > 0 ? whole / plain : 0.0);
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace
}  // namespace cardorin

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Made here, after the arguments are accepted and before any run, so bad arguments open no
  // window and the set-up falls into no benchmark's time.
  cardorin::TheBench();
  cardorin::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
