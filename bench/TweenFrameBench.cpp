// The engine's cost of one frame (frame updates, sequence resumption, destructions) with a few
// hundred nodes under running tweens, in microseconds per frame; and the same with chips coming
// and going (a dozen made and a dozen destroyed every frame, as a table clears and pays out).
// Two baselines run beside them: the same scene with every tween at rest, and a bare loop that
// writes the same properties of the same nodes directly. The summary puts them side by side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

constexpr float kFrame = 1.0f / 60;

// A table of `count` image nodes, each with a Tween, in rows under one panel.
struct TweenScene {
  explicit TweenScene(int count) {
    Scene::SetCurrent(&scene);
    Node* base = scene.CreateContainer("BasePanel", {640, 1136});
    for (int i = 0; i < count; ++i) {
      Node* n = Node::Create("Chip");
      n->SetParent(base);
      n->localPosition = {static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30};
      images.push_back(n->AddComponent<Image>());
      tweens.push_back(n->AddComponent<Tween>());
      nodes.push_back(n);
    }
  }
  ~TweenScene() { Scene::SetCurrent(nullptr); }

  // Every node pulses, shakes or tints without end, and slides to and fro.
  void StartTweens() {
    for (size_t i = 0; i < tweens.size(); ++i) {
      Tween* a = tweens[i];
      switch (i % 3) {
        case 0:
          a->PopLoop(0.5f, 1, 1.2f, 0.9f, 0);
          break;
        case 1:
          a->ShakeLoop(0.5f, 0, 15, -15, 0);
          break;
        case 2:
          a->TintLoop(0.5f, {1, 1, 1, 1}, {1, 0.5f, 0.2f, 0.6f}, TweenTarget::Image, 0);
          break;
      }
    }
    Slide();
  }
  void Slide() {
    flip = !flip;
    for (Tween* a : tweens) a->MoveBy(1, {flip ? 40.0f : -40.0f, 0, 0}, 0);
  }
  // One frame; the slides are given again every second, as a table issues its moves.
  void Frame() {
    if (++frames % 60 == 0 && running) Slide();
    if (churn) Churn();
    scene.Frame(kFrame);
  }
  // A dozen chips fly off and fade for half a second, then go.
  void Churn() {
    for (int i = 0; i < 12; ++i) {
      Node* chip = Node::Create("Flying Chip");
      chip->SetParent(nodes[static_cast<size_t>(frames * 12 + i) % nodes.size()]);
      chip->AddComponent<Image>();
      chip->AddComponent<Tween>()
          ->MoveBy(0.5f, {0, 300, 0}, 0)
          ->FadeOut(0.5f, TweenTarget::Image, 0);
      Destroy(chip, 0.5f);
    }
  }

  Scene scene;
  std::vector<Node*> nodes;
  std::vector<Image*> images;
  std::vector<Tween*> tweens;
  bool running = false;
  bool churn = false;
  bool flip = false;
  int frames = 0;
};

void Warm(TweenScene& s) {
  for (int i = 0; i < 120; ++i) s.Frame();
}

void BM_TweenedFrame(benchmark::State& state) {
  TweenScene s(static_cast<int>(state.range(0)));
  s.running = true;
  s.StartTweens();
  Warm(s);
  for (auto _ : state) s.Frame();
  state.counters["nodes"] = static_cast<double>(state.range(0));
}

void BM_ChurningFrame(benchmark::State& state) {
  TweenScene s(static_cast<int>(state.range(0)));
  s.running = s.churn = true;
  s.StartTweens();
  Warm(s);
  for (auto _ : state) s.Frame();
  state.counters["nodes"] = static_cast<double>(state.range(0));
}

void BM_RestingFrame(benchmark::State& state) {
  TweenScene s(static_cast<int>(state.range(0)));
  Warm(s);
  for (auto _ : state) s.Frame();
  state.counters["nodes"] = static_cast<double>(state.range(0));
}

// What the tweens do at the least: write a scale, an angle, a colour and a position per node.
void BM_BareLoop(benchmark::State& state) {
  TweenScene s(static_cast<int>(state.range(0)));
  float t = 0;
  for (auto _ : state) {
    t += kFrame;
    const float wave = std::sin(t * 6.28f);
    for (size_t i = 0; i < s.nodes.size(); ++i) {
      Node* n = s.nodes[i];
      const float k = 1 + 0.1f * wave;
      n->localScale = {k, k, k};
      n->rotation = 15 * wave;
      n->localPosition.x += wave * 0.1f;
      s.images[i]->color.a = 0.8f + 0.2f * wave;
    }
    benchmark::DoNotOptimize(s.nodes.data());
    benchmark::ClobberMemory();
  }
  state.counters["nodes"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_TweenedFrame)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChurningFrame)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingFrame)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// The console report, then one line per node count with the figure beside its baselines.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.function_name;
      const int nodes = static_cast<int>(r.counters.at("nodes").value);
      micros_[nodes][name] = r.GetAdjustedRealTime();  // the unit is microseconds
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nFrame cost in microseconds per frame (budget 16667 at 60 fps):\n");
    std::printf("%8s %12s %12s %12s %12s %10s\n", "nodes", "tweened", "churning", "at rest",
                "bare loop", "vs bare");
    for (auto& [nodes, m] : micros_) {
      const double tweened = m["BM_TweenedFrame"], churning = m["BM_ChurningFrame"],
                   rest = m["BM_RestingFrame"], bare = m["BM_BareLoop"];
      std::printf("%8d %12.2f %12.2f %12.2f %12.2f %9.1fx\n", nodes, tweened, churning, rest, bare,
                  bare > 0 ? tweened / bare : 0.0);
    }
  }

 private:
  std::map<int, std::map<std::string, double>> micros_;
};

}  // namespace
}  // namespace cardorin

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cardorin::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
