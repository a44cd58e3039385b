#include "DesktopApp.h"

#include <SDL_image.h>
#include <locale.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "DesktopHost.h"
#include "DesktopWindow.h"

namespace cardorin {
namespace {

int NoDisplay(const std::string& error) {
  std::fprintf(stderr,
               "cardorin: no display to open the window on (%s); run it under xvfb-run, or with "
               "--headless\n",
               error.c_str());
  return 2;
}

// SDL sets the process's locale for a moment while it opens the keyboard's input method; the
// start reads and writes numbers as the rest of the game does, in the C locale.
void StartInCLocale(DesktopHost& host) {
  locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
  if (c) ::uselocale(c);
  host.StartRun();
  host.PrefetchFirstFrame();
  if (c) {
    ::uselocale(LC_GLOBAL_LOCALE);
    ::freelocale(c);
  }
}

}  // namespace

int RunDesktop(const Options& options, const GameInstaller& install) {
  std::ifstream script;
  if (options.mode == RunMode::Script) {
    script.open(options.script);
    if (!script) {
      std::fprintf(stderr, "cardorin: cannot read the script %s\n", options.script.c_str());
      return 66;
    }
  }
  std::string error;
  DesktopWindow window;  // opened below, while the run starts
  if (!DesktopWindow::DisplayNamed(error)) return NoDisplay(error);
  DesktopHost host(options, install, window);
  // The PNG decoder is set up here once, before the start's threads decode the first pictures.
  IMG_Init(IMG_INIT_PNG);
  // The run's start (the stores, the stand-ins, the game's own start-up) reaches no SDL, so it
  // goes on on a thread of its own while the window opens here; the first frame waits for both.
  std::thread starting([&host] { StartInCLocale(host); });
  const bool opened = window.OpenOn(options, error);
  starting.join();
  if (!opened) return NoDisplay(error);
  host.WindowOpened();
  if (options.mode == RunMode::Script) return host.RunScript(script, std::cout);
  return host.PlayUntilClosed();
}

}  // namespace cardorin
