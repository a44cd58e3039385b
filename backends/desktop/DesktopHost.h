#pragma once
// The game in the real window: the host of a run with a real clock and real sound, whose
// frames take the window's input first and end by drawing the scene through the draw list.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrowserUrlOpener.h"
#include "DesktopNotifications.h"
#include "FontLibrary.h"
#include "FrameDamage.h"
#include "Host.h"
#include "LabelPrefetch.h"
#include "PicturePrefetch.h"
#include "SdlRenderer.h"
#include "WindowGeometry.h"
#include "cardorin/DrawList.h"
#include "cardorin/DrawListBuilder.h"

namespace cardorin {

class DesktopWindow;
class HeadlessScreen;
class MixerAudio;

class DesktopHost : public Host {
 public:
  // The window may open after the host is made (and the run started): then WindowOpened
  // follows before the first frame.
  DesktopHost(Options options, GameInstaller install, DesktopWindow& window);
  ~DesktopHost() override;
  void WindowOpened();
  // Starts the run, and prepares what its first frame shows, on a thread of its own while the
  // window (not yet opened) opens here; false with `error` set when the window cannot open.
  bool StartWhileWindowOpens(std::string& error);

  // One frame of `dt` seconds: a wait that keeps the target frame rate since the frame before
  // (unless pacing is off), then input, the scene's frame and drawing.
  void RunFrame(float dt) override;
  std::string Screenshot(const std::string& file) override;

  // Plays until the window is closed; the exit status. Between frames with nothing moving it
  // sleeps until the next input or the next moment something falls due.
  int PlayUntilClosed();
  // Seconds from now until a frame would change anything (0: the next frame does).
  double SecondsUntilDue() const;
  // Runs the driver's commands, one a line, answering each on `out`; stops early when the
  // window is closed.
  int RunScript(std::istream& in, std::ostream& out);

  void SetPaced(bool paced) { paced_ = paced; }
  // Draws once into the frames' canvas each kind of draw the frames make (a fill, a copy of a
  // label's and of a picture's texture format), so the GPU makes its programs for them now: in
  // the first frame, asking whether each is ready would wait for that frame's uploads.
  void PrepareDrawing();
  // The pictures the game prepares are made textures ahead, from the frame after the first one
  // shown, a few a frame that has room for them (the window makes each when it first shows it).
  void MakePicturesAhead() { picturesAhead_ = true; }
  bool closeRequested() const { return closeRequested_; }
  bool backgrounded() const { return backgrounded_; }
  // The mapping between the window's pixels and layout units for the current frame.
  ScreenView View() const;
  // Window pixels (not the renderer's, which differ on a high-density display).
  Vec2 ScreenPoint(Vec2 world) const override;
  const DrawList& drawList() const { return list_; }
  // Frames handed to the window; one that would look as the last is left out.
  uint64_t presented() const { return presented_; }
  SdlRenderer& renderer() { return *renderer_; }
  MixerAudio& mixer();

 protected:
  void Draw() override;
  void FillPlatform() override;
  std::unique_ptr<ScreenInfo> MakeScreen() override;
  void ResizeMadeScreen(ScreenInfo& screen) override;
  NotificationDisplay* notificationDisplay() override { return notices_.get(); }
  // The game goes to the background when the window is hidden, and comes back when shown.
  void Background(bool hidden);
  DesktopWindow& window() { return window_; }

 private:
  void PumpEvents();
  void Handle(const SDL_Event& e);
  void Pointer(PointerPhase phase, Vec2 windowPixel);
  void Key(const SDL_KeyboardEvent& key);
  void RenderScene();
  bool KeepsFrames();
  void CoverLetterbox(const ScreenView& view);
  void WaitForFrameSlot();
  double FrameBudget() const;
  // Waits for input or until something is due; the seconds it meant to wait.
  double SleepUntilDue();
  std::unique_ptr<SdlRenderer> MakeRenderer();
  void MakePreparedPictures();
  // Starts decoding the pictures the run's first frame shows; the window need not be open.
  void PrefetchPictures();
  // Renders the first frame's labels at the window's planned size, which it waits for.
  void PrefetchLabels();

  DesktopWindow& window_;
  MixerAudio* mixer_ = nullptr;          // the audio handed to the host
  HeadlessScreen* runScreen_ = nullptr;  // the run's screen, which the host owns
  BrowserUrlOpener browser_;
  std::unique_ptr<NotificationDisplay> notices_;
  FontLibrary fonts_;                       // before the renderer, which lays labels out with it
  PicturePrefetch prefetch_;                // before the renderer, which takes from it
  LabelPrefetch labels_;                    // likewise
  std::vector<std::string> firstPictures_;  // the resource paths of the first frame's pictures
  std::unique_ptr<SdlRenderer> renderer_;
  DrawListBuilder builder_;
  DrawList list_;
  bool paced_ = true;
  bool picturesAhead_ = false;
  std::deque<std::string> prepared_;  // pictures to make ahead, by resource path
  bool closeRequested_ = false;
  bool backgrounded_ = false;
  bool exposed_ = false;  // the window has been on the screen once
  bool mouseDown_ = false;
  std::optional<int64_t> finger_;
  uint64_t frameStart_ = 0;
  std::string fingerprint_, shown_;  // of this frame, and of the one on the screen
  bool redraw_ = true;
  FrameDamage damage_;
  std::string keyScratch_;
  std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> canvas_{nullptr, SDL_DestroyTexture};
  int canvasWidth_ = 0, canvasHeight_ = 0;
  bool noCanvas_ = false;
  uint64_t presented_ = 0;
};

}  // namespace cardorin
