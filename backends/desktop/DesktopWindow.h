#pragma once
// SDL with its picture and font libraries, and the window shaped like the emulated phone,
// scaled to fit the monitor (or by --window-scale). Outlives everything that draws.
#include <SDL.h>

#include <future>
#include <memory>
#include <string>

#include "Options.h"
#include "WindowGeometry.h"

namespace cardorin {

class DesktopWindow {
 public:
  // Null with `error` set when there is no display to open a window on.
  static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string& error);
  // Whether the environment names a display at all; when it does not, OpenOn fails at once.
  static bool DisplayNamed(std::string& error);
  // A window to open later (OpenOn), so that a host can be made before it.
  DesktopWindow() = default;
  // Starts the picture and font libraries, which need no display: the window's start decodes
  // and renders with them on its threads while the window opens. OpenOn starts them too.
  void StartLibraries();
  // Opens SDL, the window and its renderer; false with `error` set when there is no display.
  bool OpenOn(const Options& options, std::string& error);
  // The window's size as OpenOn plans it, from another thread: waits until OpenOn has planned
  // it, and is zero when OpenOn failed before that.
  WindowSize PlannedSize() const { return planned_.get(); }
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer's pixels, which a high-density display may make more than the window's.
  void OutputSize(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  WindowSize size_;
  std::promise<WindowSize> plan_;
  std::shared_future<WindowSize> planned_ = plan_.get_future().share();
  bool ttf_ = false, img_ = false;
};

}  // namespace cardorin
