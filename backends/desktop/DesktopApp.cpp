/*
 * Runs the game in a window and turns the outcome into an exit status: 66 for an unreadable
 * script, 2 when no window can be had, otherwise what the host returns.
 */
#include "DesktopApp.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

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

}  // namespace

int RunDesktop(const Options& options, const GameInstaller& install) {
  std::ifstream script;
  if (options.mode == RunMode::Script) {
    // Opened first, so a wrong path ends the run before any window or host is made.
    script.open(options.script);
    if (!script) {
      std::fprintf(stderr, "cardorin: cannot read the script %s\n", options.script.c_str());
      return 66;
    }
  }
  std::string error;
  // Declared before the host, which keeps a reference to it, so it is destroyed after it.
  DesktopWindow window;  // opened below, while the run starts
  if (!DesktopWindow::DisplayNamed(error)) return NoDisplay(error);
  DesktopHost host(options, install, window);
  if (!host.StartWhileWindowOpens(error)) return NoDisplay(error);
  if (options.mode == RunMode::Script) return host.RunScript(script, std::cout);
  return host.PlayUntilClosed();
}

}  // namespace cardorin
