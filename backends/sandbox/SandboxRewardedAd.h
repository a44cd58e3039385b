#pragma once
// A rewarded test ad: full-screen with a countdown; the reward is earned when the countdown
// ends, and only then does the close button show. `rewarded=skip` leaves early without the
// reward; `rewarded=ask` waits for the player, who may also skip.
#include "SandboxFullScreenAd.h"

namespace cardorin {

class SandboxRewardedAd : public SandboxFullScreenAd<RewardedAd> {
 public:
  static constexpr float kCountdown = 5;

  SandboxRewardedAd(const SandboxContext& context, Ref<Node> owner)
      : SandboxFullScreenAd(context, owner, "rewarded") {}
  void Show(std::function<void(const AdReward&)> onReward) override;
};

}  // namespace cardorin
