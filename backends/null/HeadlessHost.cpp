/*
 * Equips the base host for a run without a window: a simulated clock from --clock or the start of
 * 2026, audio timed by that clock, and a screen made from the options. The clock has to be in
 * place before the audio, because the zero point of the sounds' times is read from it.
 */
#include "HeadlessHost.h"

#include "HeadlessAudio.h"
#include "HeadlessScreen.h"
#include "SimClock.h"

namespace cardorin {

HeadlessHost::HeadlessHost(Options options, GameInstaller install)
    : Host(std::move(options), std::move(install)) {
  // The `options` parameter was moved into Host above, so the values are read back through
  // this->options().
  UseClock(std::make_unique<SimClock>(
      this->options().clock.value_or(DateTime::FromCivil({2026, 1, 1, 0, 0, 0})),
      this->options().tz));
  // Sounds are timed from the clock's start, across restarts.
  const DateTime origin = clock().UtcNow();
  UseAudio(std::make_unique<HeadlessAudio>([this, origin] {
    return static_cast<double>(clock().UtcNow().ticks - origin.ticks) / kTicksPerSecond;
  }));
}

std::unique_ptr<ScreenInfo> HeadlessHost::MakeScreen() {
  return std::make_unique<HeadlessScreen>(options().screenWidth, options().screenHeight,
                                          options().Safe(), options().dpi);
}

void HeadlessHost::ResizeMadeScreen(ScreenInfo& screen) {
  // The cast relies on MakeScreen, which makes nothing but a HeadlessScreen.
  static_cast<HeadlessScreen&>(screen).Resize(options().screenWidth, options().screenHeight,
                                              options().Safe(), options().dpi);
}

}  // namespace cardorin
