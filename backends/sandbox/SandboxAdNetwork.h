#pragma once
// The advertising network's test mode: it initialises after a short delay, draws a bottom
// banner in the screen's pixels under SystemPanel, and loads interstitial and rewarded test
// ads that show full-screen. The settings `ads`, `interstitial` and `rewarded` decide each
// answer at the moment it is given.
#include <memory>
#include <string>

#include "AdNetwork.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
class AdRequestRecord;
struct SandboxContext;

class SandboxAdNetwork : public AdNetwork {
 public:
  static constexpr float kInitializeDelay = 0.3f;
  static constexpr float kLoadDelay = 0.5f;

  SandboxAdNetwork(const SandboxContext& context, AdRequestRecord& record);
  ~SandboxAdNetwork() override;

  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void(const InitializationStatus&)> completion) override;
  AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        AdLoadCallback<InterstitialAd> completion) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                    AdLoadCallback<RewardedAd> completion) override;

  bool initialized() const { return initialized_; }
  const RequestConfiguration& requestConfiguration() const { return configuration_; }

 private:
  // Screen pixels per density-independent pixel.
  float Density() const;

  const SandboxContext& context_;
  AdRequestRecord& record_;
  Ref<Node> owner_;
  RequestConfiguration configuration_;
  bool mainThread_ = false;
  bool initialized_ = false;
};

}  // namespace cardorin
