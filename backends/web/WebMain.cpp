// cardorin in a browser page: the page passes the driver's options as arguments (its query
// string and the screen's metrics, see cardorin.js), then feeds the game its animation frames,
// visibility and driver commands. With `--rehearsal` first, in the page's rehearsal worker
// (rehearsal.js), it runs the same start and one frame with nothing the player sees or keeps, so
// that the browser has compiled the start's code by the time the page calls it.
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
#include "PageCalls.h"
#include "WebHost.h"
#include "WindowGeometry.h"

using namespace cardorin;

namespace {

// The rehearsal's folders, in the worker's memory: never the player's.
constexpr char kRehearsalData[] = "/rehearsal/data";
constexpr char kRehearsalCache[] = "/rehearsal/cache";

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
  const bool rehearsal = !args.empty() && args.front() == "--rehearsal";
  if (rehearsal) args.erase(args.begin());
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "cardorin: %s\n", error.c_str());
    return 64;
  }
  // The page is the display and the sound device. A worker has neither: the rehearsal draws
  // with SDL's software renderer into a window of memory, and makes no sound.
  SDL_setenv("SDL_VIDEODRIVER", rehearsal ? "dummy" : "emscripten", 1);
  SDL_setenv("SDL_AUDIODRIVER", rehearsal ? "dummy" : "emscripten", 1);
  if (rehearsal) {
    options->dataDir = kRehearsalData;
    options->cacheDir = kRehearsalCache;
  }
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
  if (rehearsal) host->RehearseStart();
  host->StartRun();
  if (rehearsal) {
    // The first frame, then what the page does right after it.
    host->Tick();
    host->RunHeldStartWork();
    cardorin_page_rehearsed();
    return 0;
  }
  // In place of SDL's own, which only reports hidden windows as window events.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Tick, 0, EM_FALSE);
  return 0;
}
