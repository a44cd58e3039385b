// cardorin in a browser page: the page passes the driver's options as arguments (its query
// string and the screen's metrics, see cardorin.js), then feeds the game its animation frames,
// visibility and driver commands.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopWindow.h"
#include "GameEntry.h"
#include "Options.h"
#include "WebHost.h"
#include "WindowGeometry.h"

using namespace cardorin;

namespace {

std::unique_ptr<DesktopWindow> window;
std::unique_ptr<WebHost> host;

void Tick() {
  host->Tick();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (host) host->PageVisible(!e->hidden);
  return EM_FALSE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void cardorin_send(int id, const char* line) {
  if (host) host->Send(id, line);
}

// The viewport in CSS pixels; the screen in the device's pixels, its safe area from the
// lower-left corner, its density.
EMSCRIPTEN_KEEPALIVE void cardorin_resized(int cssWidth, int cssHeight, int width, int height,
                                           float safeX, float safeY, float safeWidth,
                                           float safeHeight, float dpi) {
  if (host)
    host->PageResized(cssWidth, cssHeight, width, height, {safeX, safeY, safeWidth, safeHeight},
                      dpi);
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "cardorin: %s\n", error.c_str());
    return 64;
  }
  // The page is the display and the sound device.
  SDL_setenv("SDL_VIDEODRIVER", "emscripten", 1);
  SDL_setenv("SDL_AUDIODRIVER", "emscripten", 1);
  // --screen is the whole viewport; a landscape one keeps the game to a portrait band of it.
  const int cssWidth = static_cast<int>(std::lround(options->screenWidth * options->windowScale));
  const int cssHeight = static_cast<int>(std::lround(options->screenHeight * options->windowScale));
  const PortraitScreen screen =
      FitPortrait(options->screenWidth, options->screenHeight, options->Safe());
  options->screenWidth = screen.width;
  options->screenHeight = screen.height;
  options->safeArea = screen.safe;
  window = DesktopWindow::Open(*options, error);
  if (!window) {
    std::fprintf(stderr, "cardorin: cannot open the canvas: %s\n", error.c_str());
    return 2;
  }
  if (options->windowScale > 0) SDL_SetWindowSize(window->window(), cssWidth, cssHeight);
  host = std::make_unique<WebHost>(*options, InstallGame, *window);
  host->PrepareDrawing();
  host->StartRun();
  // In place of SDL's own, which only reports hidden windows as window events.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Tick, 0, EM_FALSE);
  return 0;
}
