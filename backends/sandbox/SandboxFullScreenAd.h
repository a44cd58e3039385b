#pragma once
// What the stand-in network's interstitial and rewarded ads share: loaded once, shown once as
// a TestAdScreen, and every event raised a frame later on the main thread. The ad keeps itself
// alive while it is on the screen, so a handler may drop or destroy it.
#include <functional>
#include <memory>
#include <string>

#include "AdNetwork.h"
#include "SandboxDelay.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "TestAdScreen.h"
#include "cardorin/Node.h"
#include "cardorin/Object.h"

namespace cardorin {

template <class Ad>
class SandboxFullScreenAd : public Ad,
                            public std::enable_shared_from_this<SandboxFullScreenAd<Ad>> {
 public:
  SandboxFullScreenAd(const SandboxContext& context, Ref<Node> owner, std::string settingKey)
      : context_(context), owner_(owner), settingKey_(std::move(settingKey)) {}

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Destroy() override { destroyed_ = true; }
  bool showing() const { return screen_.get() != nullptr; }

 protected:
  // Shows the ad, or raises the failure the setting asks for (or that a second show earns).
  void Present(TestAdScreen::Options options, std::function<void()> onFinished) {
    if (!CanShowAd() || context_.settings.Is(settingKey_, "failshow")) {
      const AdError error = shown_ ? AdError{1, "sandbox.ads", "The ad has already been shown."}
                            : destroyed_ ? AdError{2, "sandbox.ads", "The ad has been destroyed."}
                                         : AdError{3, "sandbox.ads", "The ad failed to show."};
      shown_ = true;
      return Raise([error](Ad& ad) {
        if (auto failed = ad.OnAdFullScreenContentFailed) failed(error);
      });
    }
    shown_ = true;
    auto self = this->shared_from_this();
    TestAdScreen::Events events;
    events.clicked = [self] {
      self->Raise([](Ad& ad) {
        if (auto clicked = ad.OnAdClicked) clicked();
      });
    };
    events.finished = [self, onFinished] {
      if (onFinished) onFinished();
    };
    events.closed = [self](bool) {
      self->Raise([](Ad& ad) {
        if (auto closed = ad.OnAdFullScreenContentClosed) closed();
      });
    };
    options.settingKey = settingKey_;
    screen_ = TestAdScreen::Show(context_.systemPanel, context_.settings, options, events);
    Raise([value = NextPaidValue()](Ad& ad) {
      if (auto opened = ad.OnAdFullScreenContentOpened) opened();
      if (auto impression = ad.OnAdImpressionRecorded) impression();
      if (auto paid = ad.OnAdPaid) paid(value);
    });
  }

  // Runs `event` on this ad in a later frame; the ad lives at least until then.
  void Raise(std::function<void(Ad&)> event) {
    RunLater(owner_.get(), 0, [self = this->shared_from_this(), event] { event(*self); });
  }

  const SandboxContext& context_;

 private:
  // A test ad earns a small, varying sum in micro-dollars.
  AdValue NextPaidValue() {
    static int impressions = 0;
    return AdValue{"USD", 1200 + 300 * (impressions++ % 5), AdValue::Precision::Estimated};
  }

  Ref<Node> owner_;
  std::string settingKey_;
  Ref<Node> screen_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace cardorin
