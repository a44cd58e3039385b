#pragma once
// SDL with its picture and font libraries, and the window shaped like the emulated phone,
// scaled to fit the monitor (or by --window-scale). Outlives everything that draws.
#include <SDL.h>

#include <memory>
#include <string>

#include "Options.h"
#include "WindowGeometry.h"

namespace cardorin {

class DesktopWindow {
 public:
  // Null with `error` set when there is no display to open a window on.
  static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const WindowSize& size() const { return size_; }
  // The renderer's pixels, which a high-density display may make more than the window's.
  void OutputSize(int& width, int& height) const;

 private:
  DesktopWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  WindowSize size_;
  bool ttf_ = false, img_ = false;
};

}  // namespace cardorin
