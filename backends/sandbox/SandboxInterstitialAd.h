#pragma once
// An interstitial test ad: full-screen with a close button from the start; in scripted runs
// it closes by itself after its countdown (`interstitial=ask` waits for the close button).
#include "SandboxFullScreenAd.h"

namespace cardorin {

class SandboxInterstitialAd : public SandboxFullScreenAd<InterstitialAd> {
 public:
  static constexpr float kCountdown = 3;

  SandboxInterstitialAd(const SandboxContext& context, Ref<Node> owner)
      : SandboxFullScreenAd(context, owner, "interstitial") {}
  void Show() override;
};

}  // namespace cardorin
