#pragma once
// The game in a browser page: the window's host (SDL2 drawing, input and sound), driven by the
// page's animation frames instead of a loop of its own. A hidden page runs no frames and sends
// the game to the background; the page's driver commands (`cardorin.send`) run here, their
// frames in real time.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "DesktopHost.h"
#include "Driver.h"

namespace cardorin {

class WebHost : public DesktopHost {
 public:
  WebHost(Options options, GameInstaller install, DesktopWindow& window);

  // One animation frame of the page.
  void Tick();
  // A driver command from the page; its answer goes back under `id`.
  void Send(int id, std::string line);
  // The page was hidden or shown again.
  void PageVisible(bool visible);
  // The page's viewport changed (or the device's pixel ratio): the canvas follows it in CSS
  // pixels, and the game lays itself out on the screen's pixels as it does at start.
  void PageResized(int cssWidth, int cssHeight, int width, int height, PixelRect safe, float dpi);

  // A finger, as the page's touches come in.
  void QueuePress(const PointerEvent& press) override;

 private:
  struct Command {
    int id;
    std::string line;
  };
  void RunCommands();
  void StartStep();
  void ReportStatus();

  Driver driver_;
  std::deque<Command> commands_;
  std::optional<DriverJob> job_;
  int jobId_ = 0;
  size_t step_ = 0;
  long long stepFrames_ = 0;
  double stepStart_ = 0;
  double last_ = 0;
  uint64_t frames_ = 0;
  double frameMs_ = 0;  // what the last frame's own work took
  bool firstFrameSent_ = false;
  bool hidden_ = false;
};

}  // namespace cardorin
