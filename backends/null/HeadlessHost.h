#pragma once
// The headless mode's host: a simulated clock that moves with the frames, audio that only
// records what would sound, and a screen of the options' pixels with nothing to draw on.
#include "Host.h"

namespace cardorin {

class HeadlessHost : public Host {
 public:
  HeadlessHost(Options options, GameInstaller install);

 protected:
  std::unique_ptr<ScreenInfo> MakeScreen() override;
  void ResizeMadeScreen(ScreenInfo& screen) override;
};

}  // namespace cardorin
