/*
 * Presents a test ad with a five-second countdown and no immediate close, whose reward callback
 * passes one "coins" to onReward.
 */
#include "SandboxRewardedAd.h"

namespace cardorin {

void SandboxRewardedAd::Show(std::function<void(const AdReward&)> onReward) {
  TestAdScreen::Options options;
  options.name = "Rewarded Ad";
  options.title = "Rewarded test ad";
  options.countdown = kCountdown;
  options.closeAtOnce = false;
  Present(options, [onReward] {
    if (onReward) onReward(AdReward{"coins", 1});
  });
}

}  // namespace cardorin
