/*
 * Answers ad calls through timed steps on one node of its own. The constructor hangs that empty
 * node under the system panel, and initialisation and full-screen loads wait on it, so they lapse
 * if it goes first. Initialise, create and load calls enter the shared record at once, while the
 * settings are read only when a wait ends. Banners and loaded ads receive the same node and
 * context and run on their own from there.
 */
#include "SandboxAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "AdRequestRecord.h"
#include "SandboxBannerView.h"
#include "SandboxDelay.h"
#include "SandboxInterstitialAd.h"
#include "SandboxRewardedAd.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {
namespace {

constexpr float kDensityDpi = 160;  // the screen density of one pixel per dp

// Calls `completion` once, with either an ad or an error. The context is captured by reference and
// `key` as a bare pointer, so both must outlast the wait; the callers here pass string literals as
// keys.
template <class Ad, class Concrete>
void LoadFullScreen(const SandboxContext& context, Ref<Node> owner, const char* key,
                    AdLoadCallback<Ad> completion) {
  RunLater(owner.get(), SandboxAdNetwork::kLoadDelay, [&context, owner, key, completion] {
    if (!completion) return;
    if (context.settings.Is(key, "nofill"))
      return completion(nullptr, AdError{3, "sandbox.ads", "No fill."});
    completion(std::make_shared<Concrete>(context, owner), std::nullopt);
  });
}

}  // namespace

SandboxAdNetwork::SandboxAdNetwork(const SandboxContext& context, AdRequestRecord& record)
    : context_(context), record_(record) {
  Node* owner = Node::Create("Ad Network");
  owner->size = {0, 0};
  owner->SetParent(context.systemPanel);
  owner_ = owner;
}

SandboxAdNetwork::~SandboxAdNetwork() = default;

void SandboxAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  // Every answer of the stand-in comes from the frame loop, so the main thread it is.
  mainThread_ = onMainThread;
}

void SandboxAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

void SandboxAdNetwork::Initialize(std::function<void(const InitializationStatus&)> completion) {
  record_.Add("ads initialize");
  // The step holds a plain `this`, so the network must still exist when the delay ends, unless the
  // node has gone by then.
  RunLater(owner_.get(), kInitializeDelay, [this, completion] {
    initialized_ = true;
    if (completion) completion(InitializationStatus{{{"SandboxAds", true}}});
  });
}

// A 480 dpi screen gives 3. With no screen, or a dpi of zero, the answer is 1, so callers can
// divide by it.
float SandboxAdNetwork::Density() const {
  const ScreenInfo* screen = context_.screen;
  return screen && screen->Dpi() > 0 ? screen->Dpi() / kDensityDpi : 1;
}

// A full-width request on a screen 1080 pixels wide at 480 dpi becomes 360 dp, which gives a
// height of 54. A width of 320 works out at 48 and is raised to 50, and 728 works out at 109 and
// is lowered to 90.
AdSize SandboxAdNetwork::PortraitAnchoredAdaptiveBannerSize(int widthDp) const {
  if (widthDp == AdSize::FullWidth) {
    const ScreenInfo* screen = context_.screen;
    const float pixels = screen ? static_cast<float>(screen->Width()) : 320 * Density();
    widthDp = static_cast<int>(pixels / Density());
  }
  // An adaptive banner is about 15 % as high as it is wide, kept between 50 and 90 dp.
  const int height = std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90);
  return AdSize{widthDp, height};
}

std::shared_ptr<BannerView> SandboxAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                               AdSize size, AdPosition position) {
  record_.Add("banner create " + adUnitId);
  // The density is read once here, so a banner keeps its pixel height for life.
  return std::make_shared<SandboxBannerView>(context_, record_, owner_, adUnitId, size, Density(),
                                             position);
}

void SandboxAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                        AdLoadCallback<InterstitialAd> completion) {
  record_.Add("interstitial load " + adUnitId);
  LoadFullScreen<InterstitialAd, SandboxInterstitialAd>(context_, owner_, "interstitial",
                                                        std::move(completion));
}

void SandboxAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                                    AdLoadCallback<RewardedAd> completion) {
  record_.Add("rewarded load " + adUnitId);
  LoadFullScreen<RewardedAd, SandboxRewardedAd>(context_, owner_, "rewarded",
                                                std::move(completion));
}

}  // namespace cardorin
