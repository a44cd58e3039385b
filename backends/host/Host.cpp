#include "Host.h"

#include <random>

#include "FileResources.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "RecordingUrlOpener.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "Sdk.h"
#include "SecurePrefStore.h"
#include "SeededRandom.h"
#include "SteppedClock.h"
#include "SystemServices.h"
#include "TimeZone.h"
#include "WalCheckpointer.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/FileSystem.h"
#include "cardorin/KeyCommands.h"
#include "cardorin/Layout.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

Host::Host(Options options, GameInstaller install)
    : options_(std::move(options)), install_(std::move(install)) {
  log_ = std::make_unique<MemoryLog>();
  // A given seed wins; otherwise headless runs use 1, so they draw the same sequence each time,
  // and other modes differ from start to start.
  const uint64_t seed = options_.seed                        ? *options_.seed
                        : options_.mode == RunMode::Headless ? 1
                                                             : std::random_device{}();
  random_ = std::make_unique<SeededRandom>(seed);
  urls_ = std::make_unique<RecordingUrlOpener>();
  HttpLimits limits;
  // From seconds to milliseconds: 2.5 becomes 2500.
  if (options_.httpTimeout) limits.totalTimeoutMs = static_cast<long>(*options_.httpTimeout * 1000);
  http_ = MakeHttp(log_.get(), limits);
  images_ = MakeImageCodec(log_.get());
  sandbox_ = std::make_unique<SandboxSettings>(options_.mode == RunMode::Window);
  for (const auto& [key, value] : options_.sandbox) {
    // A refused setting is logged and skipped; the start goes on with the others.
    const std::string refused = sandbox_->Set(key, value);
    if (!refused.empty()) log_->Error("--sandbox " + key + "=" + value + " ignored: " + refused);
  }
  // Unknown names fall back (UTC, English) and say so.
  if (!options_.tz.empty() && !TimeZone::IsKnown(options_.tz))
    log_->Warning("--tz " + options_.tz + " is not a time zone this system knows; UTC stands in");
  if (!options_.lang.empty() && !IsKnownLanguage(options_.lang))
    log_->Warning("--lang " + options_.lang +
                  " is not a language this system knows; English (en_US) stands in");
}

Host::~Host() {
  // The derived class's members are gone by now, so a backend whose own parts are used by a run
  // should end the run in its own destructor.
  EndRun();
}

Log& Host::log() {
  return *log_;
}
UrlOpener& Host::urls() {
  return *urls_;
}

void Host::UseClock(std::unique_ptr<Clock> clock) {
  clock_ = std::move(clock);
  // A second, non-owning view of the same clock; null for any other kind, which is how the rest of
  // the code tells real time from stepped time.
  steppedClock_ = dynamic_cast<SteppedClock*>(clock_.get());
}

void Host::FillPlatform() {
  Platform& p = GetPlatform();
  // Starts from an empty platform, so nothing set for an earlier run stays behind. The run's
  // screen, culture, resources and stores must exist by now.
  p = Platform{};
  p.SetClock(*clock_);
  p.SetRandom(*random_);
  p.SetScreen(*screen_);
  p.SetCulture(*culture_);
  p.SetResources(*resources_);
  p.SetAudio(*audio_);
  p.SetFiles(*files_);
  p.SetPrefs(*prefs_);
  p.SetLog(*log_);
  p.SetUrls(*urls_);
  p.SetHttp(*http_);
  p.SetImages(*images_);
  p.runtime = options_.platform;
  p.promoUrl = options_.promoUrl;
#ifndef NDEBUG
  p.debugBuild = true;
#endif
}

void Host::StartRun() {
  // Restart relies on this; on a first start there is no scene and it does nothing.
  EndRun();
  screen_ = MakeScreen();
  resources_ = std::make_unique<FileResources>(options_.resources, log_.get());
  culture_ = MakeCulture(options_.lang);
  OpenStores();
  // Comes before the scene is made, so code that runs from here on finds the services in place.
  FillPlatform();
  scene_ = std::make_unique<Scene>();
  if (holdStartWork_) scene_->HoldStartWork();
  // A first start's new store is made after the first frame (or by the first write before).
  scene_->AfterFirstFrame([this] { prefs_->OpenNow(); });
  Scene::SetCurrent(scene_.get());
  scene_->onError = [this](const std::string& what) {
    log_->Error("A timed sequence stopped on an error: " + what);
  };
  // All three containers get the same layout size; the later ones are meant to lie above the
  // earlier.
  const Vec2 size = LayoutScreenSize(*screen_);
  scene_->CreateContainer("BasePanel", size);
  scene_->CreateContainer("BannerPanel", size);
  // The stand-in SDKs draw their sheets and test ads here, above everything of the game's.
  Node* systemPanel = scene_->CreateContainer("SystemPanel", size);
  services_ = std::make_unique<SandboxServices>(
      SandboxContext{*sandbox_, *scene_, systemPanel, files_.get(), *clock_, *log_, culture_.get(),
                     *random_, screen_.get(), notificationDisplay()});
  // The SDKs are filled in before the game is installed, so its installer can already use them.
  services_->Fill(GetSdk());
  if (install_) install_(*scene_);
  // The game's start-up runs before the first frame.
  scene_->StartPending();
}

// The data and cache folders of every run: --data-dir and --cache-dir, or the XDG defaults.
void Host::OpenStores() {
  const std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  const std::string cacheDir = options_.cacheDir.empty() ? DefaultCacheDir() : options_.cacheDir;
  // The files come first, as the preference store is opened on their data path.
  files_ = std::make_unique<LocalFileSystem>(dataDir, cacheDir, *log_);
  prefs_ = std::make_unique<SecurePrefStore>(files_->PersistentDataPath(), *log_, holdStartWork_);
}

void Host::EndRun() {
  // The scene marks a live run, which makes a second call harmless, such as the destructor's after
  // an explicit EndRun.
  if (!scene_) return;
  // Handlers may hold on to objects of this run, so they are dropped while the scene still exists.
  DriverCommands().clear();
  KeyCommands().clear();
  // The scene goes while the services, stores and platform still stand, since destructors of its
  // nodes may call on them.
  scene_.reset();
  services_.reset();
  Scene::SetCurrent(nullptr);
  // The queued writes land, and report to the stores, before the stores go.
  FlushWrites(true);
  prefs_.reset();
  files_.reset();
  FinishWalCheckpoints();
  // Cleared last, so the globals do not keep pointing at the stores just destroyed. The screen,
  // resources and culture stay until the next StartRun replaces them.
  GetPlatform() = Platform{};
  GetSdk() = Sdk{};
}

void Host::RunHeldStartWork() {
  if (scene_) scene_->RunHeldStartWork();
}

void Host::Restart() {
  StartRun();
}

void Host::FlushWrites(bool durable) {
  if (files_) files_->Flush(durable);
}

void Host::RunFrame(float dt) {
  if (files_) files_->CompleteWrites();
  if (steppedClock_) {
    // The driver's frames of 1/60 s are counted whole, so the clock never drifts.
    if (dt == kFrameSeconds)
      steppedClock_->AdvanceFrames(1);
    else
      steppedClock_->AdvanceSeconds(dt);
  }
  if (scene_) scene_->Frame(dt);
  Draw();
}

std::string Host::Screenshot(const std::string&) {
  return "screenshot works in window mode only";
}

void Host::QueuePress(const PointerEvent& press) {
  if (scene_) scene_->QueuePointer(press);
}

Vec2 Host::ScreenPoint(Vec2 world) const {
  // Before the first run there is no screen to map to, and the point comes back as it is.
  if (!screen_) return world;
  return ScreenView::For(screen_->Width(), screen_->Height(), ViewHalfHeight(*screen_))
      .ToTarget(world);
}

void Host::ResizeScreen(int width, int height, PixelRect safe, float dpi) {
  const PixelRect now = options_.Safe();
  // A repeated report of the same screen ends here and does not make the game lay itself out
  // again.
  if (width == options_.screenWidth && height == options_.screenHeight && safe.x == now.x &&
      safe.y == now.y && safe.width == now.width && safe.height == now.height &&
      dpi == options_.dpi)
    return;
  options_.screenWidth = width;
  options_.screenHeight = height;
  options_.safeArea = safe;
  options_.dpi = dpi;
  if (!screen_ || !scene_) return;
  // The screen must take its new size first, because the layout size sent to the scene is worked
  // out from it.
  ResizeMadeScreen(*screen_);
  scene_->BroadcastScreenResized(LayoutScreenSize(*screen_));
}

void Host::Pause(bool paused) {
  // Going away is what comes after the first frame: the start-up's held work has run by then.
  RunHeldStartWork();
  // The audio lasts beyond a run, so it is paused even when there is no scene.
  audio_->Pause(paused);
  if (scene_) scene_->BroadcastPause(paused);
}

}  // namespace cardorin
