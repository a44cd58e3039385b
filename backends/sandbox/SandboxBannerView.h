#pragma once
// A banner of the stand-in ad network: once loaded it is drawn along the bottom edge of the
// safe area (or the top), as wide as the screen and as high as its size in pixels, under
// SystemPanel. A tap opens the advertiser's page full-screen until it is closed.
#include <memory>
#include <string>

#include "AdNetwork.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
class AdRequestRecord;
struct SandboxContext;

class SandboxBannerView : public BannerView,
                          public std::enable_shared_from_this<SandboxBannerView> {
 public:
  static constexpr float kLoadDelay = 0.5f;

  // `size` in density-independent pixels, `density` the screen pixels per one of them.
  SandboxBannerView(const SandboxContext& context, AdRequestRecord& record, Ref<Node> owner,
                    std::string adUnitId, AdSize size, float density, AdPosition position);
  ~SandboxBannerView() override;

  void LoadAd(const AdRequest& request) override;
  float GetHeightInPixels() const override;
  void Destroy() override;

  Node* node() const { return banner_.get(); }

 private:
  void Loaded();
  void Draw();
  void OpenLandingPage();
  // Runs one of the handlers a moment later, on the main thread.
  void Raise(std::function<void(BannerView&)> event);

  const SandboxContext& context_;
  AdRequestRecord& record_;
  Ref<Node> owner_;
  std::string adUnitId_;
  AdSize size_;
  float density_;
  AdPosition position_;
  Ref<Node> banner_;
  bool destroyed_ = false;
};

}  // namespace cardorin
