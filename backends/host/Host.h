#pragma once
// One process of the game: the options, the services that outlive a run (clock, log, audio
// record, URL record), and the current run (scene, stores, game). `restart` ends a run as if
// the app was killed after its last frame and starts a new one on the same folders. A backend
// derives from it and hands over its own parts: the clock and the audio in its constructor, the
// screen of each run through MakeScreen.
#include <functional>
#include <memory>
#include <string>

#include "Options.h"
#include "cardorin/Audio.h"
#include "cardorin/Clock.h"
#include "cardorin/Culture.h"
#include "cardorin/Http.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Scene.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {

class MemoryLog;
class SteppedClock;
class SeededRandom;
class RecordingUrlOpener;
class FileResources;
class FileSystem;
class SecurePrefStore;
class SandboxSettings;
class SandboxServices;
class NotificationDisplay;

using GameInstaller = std::function<void(Scene&)>;

class Host {
 public:
  Host(Options options, GameInstaller install);
  virtual ~Host();

  void StartRun();
  // Runs the start-up work a backend held for after the first frame (see HoldStartWork).
  void RunHeldStartWork();
  void EndRun();
  void Restart();
  // The headless mode's frame.
  static constexpr float kFrameSeconds = 1.0f / 60;

  // One frame: the clock moves on by dt, the scene runs, the backend draws.
  virtual void RunFrame(float dt);
  // Window mode only; the error text, or empty on success.
  virtual std::string Screenshot(const std::string& file);
  void Pause(bool paused);
  // The screen changed (a page's viewport resized or turned): the run lays itself out on it as
  // it does at start, and a restart starts on it.
  void ResizeScreen(int width, int height, PixelRect safe, float dpi);
  // Waits for the run's queued file writes (see FileSystem::Flush).
  void FlushWrites(bool durable);
  // A press of the driver's, in layout units, for the next frame. The window sends it through
  // the same path as a finger.
  virtual void QueuePress(const PointerEvent& press);
  // A point in layout units in the backend's pixels, y down from the top-left corner: the
  // simulated screen's pixels here, the window's or the page's in the backends that draw.
  virtual Vec2 ScreenPoint(Vec2 world) const;

  Scene* scene() const { return scene_.get(); }
  const Options& options() const { return options_; }
  Log& log();
  Audio& audio() { return *audio_; }
  UrlOpener& urls();
  Clock& clock() { return *clock_; }
  // How the stand-in services answer; lasts the whole process, across restarts.
  SandboxSettings& sandbox() { return *sandbox_; }
  // The clock that moves with the frames, or null when time is real.
  SteppedClock* steppedClock() const { return steppedClock_; }

 protected:
  // The backend's clock and audio, handed over in its constructor (they last the process).
  void UseClock(std::unique_ptr<Clock> clock);
  void UseAudio(std::unique_ptr<Audio> audio) { audio_ = std::move(audio); }
  // The screen of a new run.
  virtual std::unique_ptr<ScreenInfo> MakeScreen() = 0;
  // The screen MakeScreen made takes the options' new size (see ResizeScreen).
  virtual void ResizeMadeScreen(ScreenInfo& screen) = 0;
  virtual void Draw() {}
  // Where delivered notifications show besides the log; headless runs have none.
  virtual NotificationDisplay* notificationDisplay() { return nullptr; }
  virtual void FillPlatform();
  // The current run's resources.
  FileResources& resources() { return *resources_; }
  // A backend that draws the first frame as early as it can holds the start-up work the first
  // frame does not show (see Scene::AfterFirstFrame) until it calls RunHeldStartWork, once
  // that frame is on the screen. Others have it run within StartRun, where it comes.
  void HoldStartWork() { holdStartWork_ = true; }

 private:
  void OpenStores();

  Options options_;
  GameInstaller install_;
  std::unique_ptr<MemoryLog> log_;
  std::unique_ptr<SeededRandom> random_;
  std::unique_ptr<RecordingUrlOpener> urls_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<ImageCodec> images_;
  std::unique_ptr<SandboxSettings> sandbox_;
  std::unique_ptr<Clock> clock_;
  SteppedClock* steppedClock_ = nullptr;
  bool holdStartWork_ = false;
  std::unique_ptr<Audio> audio_;
  // The current run.
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<ScreenInfo> screen_;
  std::unique_ptr<FileResources> resources_;
  std::unique_ptr<Culture> culture_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<SecurePrefStore> prefs_;
  std::unique_ptr<SandboxServices> services_;
};

}  // namespace cardorin
