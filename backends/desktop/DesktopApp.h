#pragma once
// The game in a desktop window: interactive play, or `--script FILE` running the driver's
// commands in the window. Without a display it says so in one line and returns 2.
#include "Host.h"
#include "Options.h"

namespace cardorin {

int RunDesktop(const Options& options, const GameInstaller& install);

}  // namespace cardorin
