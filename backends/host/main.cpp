// cardorin: the game in a window, `--script FILE` in the window, or `--headless` for the driver.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Driver.h"
#include "GameEntry.h"
#include "HeadlessHost.h"
#include "Host.h"
#include "Options.h"

#ifdef CARDORIN_HAS_DESKTOP
#include "DesktopApp.h"
#endif

using namespace cardorin;

int main(int argc, char** argv) {
  // One heap for every thread: the start's helpers (the run, the pictures' decoders) would each
  // keep a heap of their own with what they freed, and the game's threads are seldom busy at once.
  mallopt(M_ARENA_MAX, 1);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    if (error == "help") {
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "cardorin: %s\n%s", error.c_str(), UsageText().c_str());
    return 64;
  }
  if (options->resources.empty()) options->resources = CARDORIN_DEFAULT_RESOURCES;

  if (options->mode == RunMode::Headless) {
    HeadlessHost host(*options, InstallGame);
    host.StartRun();
    Driver driver(host);
    return driver.Loop(std::cin, std::cout);
  }
#ifdef CARDORIN_HAS_DESKTOP
  return RunDesktop(*options, InstallGame);
#else
  std::fprintf(stderr, "cardorin: this build has no window; run it with --headless\n");
  return 2;
#endif
}
