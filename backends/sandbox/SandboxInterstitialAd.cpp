/*
 * Describes a three-second test screen that can be closed at once and presents it without a reward
 * callback.
 */
#include "SandboxInterstitialAd.h"

namespace cardorin {

void SandboxInterstitialAd::Show() {
  TestAdScreen::Options options;
  options.name = "Interstitial Ad";
  options.title = "Interstitial test ad";
  options.countdown = kCountdown;
  options.closeAtOnce = true;
  Present(options, nullptr);
}

}  // namespace cardorin
