/*
 * Loads, draws and reports one banner. A load waits on the owner node, then draws the button and
 * calls the loaded handler directly; the other events go through Raise and arrive in a later
 * frame. Waiting steps share ownership of the view, so it lives until they have run, and they
 * check `destroyed_` at that moment, which lets Destroy silence whatever is still pending.
 */
#include "SandboxBannerView.h"

#include <cmath>

#include "AdRequestRecord.h"
#include "SandboxDelay.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "SandboxSheet.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {

SandboxBannerView::SandboxBannerView(const SandboxContext& context, AdRequestRecord& record,
                                     Ref<Node> owner, std::string adUnitId, AdSize size,
                                     float density, AdPosition position)
    : context_(context),
      record_(record),
      owner_(owner),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      density_(density),
      position_(position) {}

// The banner stays on the screen while the network shows it, whoever dropped the handle; it
// goes with the scene.
SandboxBannerView::~SandboxBannerView() = default;

// The event looks up its handler when it runs, not when it is raised, so a handler set in between
// is still called.
void SandboxBannerView::Raise(std::function<void(BannerView&)> event) {
  RunLater(owner_.get(), 0, [self = shared_from_this(), event] {
    if (!self->destroyed_) event(*self);
  });
}

void SandboxBannerView::LoadAd(const AdRequest&) {
  record_.Add("banner load " + adUnitId_);
  RunLater(owner_.get(), kLoadDelay, [self = shared_from_this()] {
    if (self->destroyed_) return;
    if (self->context_.settings.Is("ads", "nofill")) {
      // The handler is copied before the call, so it may replace the member while it runs.
      if (auto failed = self->OnBannerAdLoadFailed) failed(AdError{3, "sandbox.ads", "No fill."});
      return;
    }
    self->Loaded();
  });
}

// The loaded handler runs before the impression is raised, so a handler that destroys the banner
// also suppresses the impression.
void SandboxBannerView::Loaded() {
  Draw();
  if (auto loaded = OnBannerAdLoaded) loaded();
  Raise([](BannerView& b) {
    if (auto impression = b.OnAdImpressionRecorded) impression();
  });
}

float SandboxBannerView::GetHeightInPixels() const {
  return std::round(static_cast<float>(size_.height) * density_);
}

void SandboxBannerView::Draw() {
  Node* panel = context_.systemPanel;
  // A repeated load keeps the banner already drawn, and the load is still reported.
  if (banner_ || !panel) return;
  const ScreenInfo* screen = context_.screen;
  const float unitsPerPixel = screen && screen->Width() > 0 ? panel->size.x / screen->Width() : 1;
  const float screenHeightPx = screen ? static_cast<float>(screen->Height()) : panel->size.y;
  const PixelRect safe =
      screen ? screen->SafeArea() : PixelRect{0, 0, panel->size.x, panel->size.y};
  const float height = GetHeightInPixels() * unitsPerPixel;
  // Pixel rows from the bottom of the screen to the banner's near edge.
  const float edgePx = position_ == AdPosition::Bottom ? safe.y : safe.y + safe.height;
  // Panel coordinates start at the centre, pixel rows at the bottom. On a 1080 x 2400 screen with
  // a panel 540 units wide, a unit is two pixels: a safe area starting at row 60 puts the edge at
  // (60 - 1200) * 0.5 = -570, and a banner 162 pixels high is 81 units, so its centre is at
  // -529.5.
  const float edge = (edgePx - screenHeightPx * 0.5f) * unitsPerPixel;
  const float y = position_ == AdPosition::Bottom ? edge + height * 0.5f : edge - height * 0.5f;

  banner_ =
      sheet::Button(panel, "Banner Ad", "Test Ad - Sandbox banner", {0, y}, {panel->size.x, height},
                    {0.35f, 0.45f, 0.55f, 1}, [weak = weak_from_this()] {
                      // The button holds the view weakly and so does not keep it alive; a tap
                      // after the view has gone does nothing.
                      if (auto self = weak.lock(); self && !self->destroyed_)
                        self->OpenLandingPage();
                    });
}

void SandboxBannerView::OpenLandingPage() {
  Node* panel = sheet::Open(context_.systemPanel, "Banner Landing Page", {560, 420});
  // The panel's parent is the root of the sheet, so closing removes the whole page and not just
  // the panel.
  Ref<Node> page(panel->parent());
  sheet::Label(panel, "Landing Text", "The advertiser's page (test ad)", 32, {0, 80}, {500, 120});
  sheet::Button(panel, "Close", "Close", {0, -120}, {220, 80}, {0.1f, 0.45f, 0.75f, 1},
                [self = shared_from_this(), page] {
                  if (Node* p = page.get()) cardorin::Destroy(p);
                  self->Raise([](BannerView& b) {
                    if (auto closed = b.OnAdFullScreenContentClosed) closed();
                  });
                });
  Raise([](BannerView& b) {
    if (auto clicked = b.OnAdClicked) clicked();
    if (auto opened = b.OnAdFullScreenContentOpened) opened();
  });
}

void SandboxBannerView::Destroy() {
  // Set before the node goes, so that loads and events still waiting find it and stop.
  destroyed_ = true;
  if (Node* n = banner_.get()) cardorin::Destroy(n);
}

}  // namespace cardorin
