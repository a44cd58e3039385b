#pragma once
// A scene with the base panel, the platform services the table components reach (a clock that
// moves with the frames, a seeded random source, resources from a folder), and frames of a
// chosen length. The platform is put back as it was at the end.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileResources.h"
#include "SeededRandom.h"
#include "SimClock.h"
#include "TempDir.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"

namespace cardorin::testing {

constexpr float kFrame = 1.0f / 60;

class TableScene {
 public:
  // `resources` are resource paths: pictures the folder's manifest lists (native size 40 x 60),
  // and fonts ("Fonts/...") as empty font files.
  explicit TableScene(const std::vector<std::string>& resources = {})
      : saved_(GetPlatform()), clock_(*ParseIso("2026-01-01T00:00:00Z"), "UTC"), random_(7) {
    Scene::SetCurrent(&scene);
    base = scene.CreateContainer("BasePanel", {640, 1136});
    std::filesystem::create_directories(resourcesDir_ / "Images");
    std::filesystem::create_directories(resourcesDir_ / "Fonts");
    std::ofstream manifest(resourcesDir_ / "Images/sprites.tsv");
    for (const auto& r : resources) {
      if (r.rfind("Fonts/", 0) == 0)
        std::ofstream(resourcesDir_ / (r + ".ttf"));
      else
        manifest << r << "\t40\t60\t0\t0\t0\t0\n";
    }
    manifest.close();
    resources_ = std::make_unique<FileResources>(resourcesDir_.path(), nullptr);
    Platform& p = GetPlatform();
    p.SetClock(clock_);
    p.SetRandom(random_);
    p.SetResources(*resources_);
  }
  ~TableScene() {
    GetPlatform() = saved_;
    Scene::SetCurrent(nullptr);
  }
  TableScene(const TableScene&) = delete;
  TableScene& operator=(const TableScene&) = delete;

  Node* Child(const std::string& name, Node* parent = nullptr) {
    Node* n = Node::Create(name);
    n->SetParent(parent ? parent : base);
    return n;
  }
  // One frame of `dt` seconds; the clock moves first, as the hosts move it.
  void Frame(float dt = kFrame) {
    clock_.AdvanceSeconds(dt);
    scene.Frame(dt);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  void Seconds(double s, float dt = kFrame) {
    const double end = scene.Time() + s - 1e-6;
    while (scene.Time() < end) Frame(dt);
  }
  SimClock& clock() { return clock_; }

  Scene scene;
  Node* base = nullptr;

 private:
  Platform saved_;
  SimClock clock_;
  SeededRandom random_;
  TempDir resourcesDir_;
  std::unique_ptr<FileResources> resources_;
};

}  // namespace cardorin::testing
