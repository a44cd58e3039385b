#include "DesktopWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
// SDL 2.26 starts D-Bus with the video and never shuts it down, so libdbus keeps a few buffers
// to the end of the process; the leak checker of sanitized builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

namespace cardorin {
namespace {

// SDL falls back to its off-screen driver when there is no display; that counts as a display
// only when asked for by name (SDL_VIDEODRIVER=offscreen).
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Without a display server to name, SDL's probing only prints noise before it gives up.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow);
  if (!HasDisplay()) {
    error = "SDL found only its off-screen driver";
    return nullptr;
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  w->size_ = PlanWindowSize(options.screenWidth, options.screenHeight, options.windowScale,
                            usable.w, usable.h);
  w->window_ = SDL_CreateWindow("Cardorin Blackjack", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, w->size_.width, w->size_.height,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  // The frame loop paces itself, so no vertical sync; software drawing where there is no GPU.
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  w->ttf_ = TTF_Init() == 0;
  if (!w->ttf_) {
    error = TTF_GetError();
    return nullptr;
  }
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttf_) TTF_Quit();
  if (img_) IMG_Quit();
  SDL_Quit();
}

void DesktopWindow::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    width = size_.width;
    height = size_.height;
  }
}

}  // namespace cardorin
