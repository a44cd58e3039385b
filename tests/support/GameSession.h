#pragma once
// The whole game in the headless host, built as the scene builds it (the controller and the
// store wrapper), on a fresh data folder, with the real resources; frames, taps and restarts
// as the driver runs them, and the controller in reach for what the driver does not show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BannerAds.h"
#include "CoinStore.h"
#include "GameController.h"
#include "HeadlessHost.h"
#include "InterstitialAds.h"
#include "Options.h"
#include "SandboxSettings.h"
#include "TempDir.h"
#include "cardorin/Audio.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin::testing {

class GameSession {
 public:
  static constexpr float kFrame = 1.0f / 60;

  using Adjust = std::function<void(Options&)>;

  // `adjust` changes the options further before the first run (another screen, say).
  // With `ads` the scene also provides the two ad wrappers, as the game's own scene does.
  explicit GameSession(std::vector<std::pair<std::string, std::string>> sandbox = {},
                       const std::string& lang = "en", const Adjust& adjust = {}, bool ads = false)
      : ads_(ads) {
    Options options;
    options.mode = RunMode::Headless;
    options.dataDir = dir_ / "data";
    options.cacheDir = dir_ / "cache";
    options.resources = CARDORIN_TEST_RESOURCES;
    options.lang = lang;
    options.sandbox = std::move(sandbox);
    if (adjust) adjust(options);
    host_ = std::make_unique<HeadlessHost>(options, [this](Scene& scene) { Install(scene); });
    host_->StartRun();
  }
  ~GameSession() {
    host_.reset();
    GetPlatform() = Platform{};
  }

  // A run on another phone: the screen in pixels, its safe area and its density.
  static Adjust OnScreen(int width, int height, PixelRect safe, float dpi) {
    return [=](Options& o) {
      o.screenWidth = width;
      o.screenHeight = height;
      o.safeArea = safe;
      o.dpi = dpi;
    };
  }

  GameController& gc() { return *controller_; }
  Host& host() { return *host_; }
  Scene& scene() { return *host_->scene(); }
  const std::string& dataDir() const { return dataPath_; }

  void Restart() { host_->Restart(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host_->RunFrame(kFrame);
  }
  void Wait(double seconds) {
    const double end = scene().Time() + seconds - 1e-6;
    while (scene().Time() < end) host_->RunFrame(kFrame);
  }
  // A node by driver path; a trailing "/" is allowed.
  Node* Find(std::string path) {
    if (!path.empty() && path.back() == '/') path.pop_back();
    return scene().FindPath(path);
  }
  std::string TextOf(const std::string& path) {
    Node* n = Find(path);
    return n && n->text() ? n->text()->text : "<no text at " + path + ">";
  }
  // A tap at the node's centre through hit testing, in one frame; the node that took it.
  Node* Tap(const std::string& path) {
    Node* n = Find(path);
    EXPECT_NE(n, nullptr) << path;
    if (!n) return nullptr;
    const Vec2 p = n->WorldPosition();
    scene().QueuePointer({PointerPhase::Down, p});
    scene().QueuePointer({PointerPhase::Up, p});
    host_->RunFrame(kFrame);
    return scene().LastPressTarget();
  }
  // `count` presses and releases at a point of the screen, all in one frame.
  void TapAt(Vec2 p, int count = 1) {
    for (int i = 0; i < count; ++i) {
      scene().QueuePointer({PointerPhase::Down, p});
      scene().QueuePointer({PointerPhase::Up, p});
    }
    host_->RunFrame(kFrame);
  }
  // How often the clip at that resource path has been played so far.
  int Played(const std::string& clip) const {
    int n = 0;
    for (const PlayedSound& s : GetPlatform().audio().Played()) n += s.clip == clip;
    return n;
  }
  bool Logged(const std::string& part) {
    for (const std::string& line : host_->log().Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  void Install(Scene& scene) {
    Node* node = scene.CreateNode("GameController");
    controller_ = node->AddComponent<GameController>();
    SdkWrappers wrappers{.coinStore = scene.CreateNode("IAPManager")->AddComponent<CoinStore>()};
    if (ads_) {
      wrappers.bannerAds = scene.CreateNode("DisplayAds")->AddComponent<BannerAds>();
      wrappers.interstitialAds = scene.CreateNode("VideoAds")->AddComponent<InterstitialAds>();
    }
    controller_->AttachSdkWrappers(wrappers);
    controller_->Awake();
  }

  bool ads_ = false;
  TempDir dir_;
  std::string dataPath_ = dir_ / "data";
  std::unique_ptr<Host> host_;
  GameController* controller_ = nullptr;
};

}  // namespace cardorin::testing
