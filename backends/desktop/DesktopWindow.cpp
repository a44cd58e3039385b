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

bool DesktopWindow::DisplayNamed(std::string& error) {
  // Without a display server to name, SDL's probing only prints noise before it gives up.
  if (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER"))
    return true;
  error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return false;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string& error) {
  auto w = std::make_unique<DesktopWindow>();
  if (!w->OpenOn(options, error)) return nullptr;
  return w;
}

void DesktopWindow::StartLibraries() {
  if (!img_) img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!ttf_) ttf_ = TTF_Init() == 0;
}

bool DesktopWindow::OpenOn(const Options& options, std::string& error) {
  bool planned = false;
  auto fail = [&](std::string why) {
    error = std::move(why);
    if (!planned) plan_.set_value(WindowSize{0, 0, 0});
    return false;
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  StartLibraries();
  if (!ttf_) return fail(TTF_GetError());
  if (!DisplayNamed(error)) return fail(error);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
  if (!HasDisplay()) return fail("SDL found only its off-screen driver");
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  size_ = PlanWindowSize(options.screenWidth, options.screenHeight, options.windowScale, usable.w,
                         usable.h);
  plan_.set_value(size_);
  planned = true;
  window_ =
      SDL_CreateWindow("Cardorin Blackjack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size_.width, size_.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return fail(SDL_GetError());
  // The frame loop paces itself, so no vertical sync; software drawing where there is no GPU.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return fail(SDL_GetError());
  return true;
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
