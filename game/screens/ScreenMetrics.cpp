// The screen metrics measured when the scene loads, and ResizeViews once the banner has loaded.
#include "GameController.h"
#include "ScreenGeometry.h"
#include "cardorin/Layout.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

constexpr float kCashBarAboveBanner = 38;
constexpr int kTargetFrameRate = 60;

}  // namespace

Vec2 GameController::safeSize{kDesignWidth, kDesignHeight};
Vec2 GameController::winSize{kDesignWidth, kDesignHeight};

void GameController::ComputeScreenMetrics() {
  ScreenInfo& screen = GetPlatform().screen();
  const ScreenGeometry m = MeasureScreen(screen);
  pixelsToUnits = m.unitsPerPixel;
  safeSize = m.safeSize;
  winSize = m.winSize;
  safePosition = m.safePosition;
  bannerHeight = m.bannerHeight;
  screen.SetOrthographicHalfHeight(winSize.y * 0.5f);
  screen.SetTargetFrameRate(kTargetFrameRate);
  Scene* scene = node() ? node()->scene() : Scene::Current();
  if (scene) {
    basePanel = scene->FindContainer("BasePanel");
    bannerPanel = scene->FindContainer("BannerPanel");
  }
}

void GameController::ResizeViews(float banner_height, bool pixel) {
  const ScreenInfo& screen = GetPlatform().screen();
  bannerHeight =
      MeasuredBannerHeight(banner_height, pixel, screen.Height(), screen.Dpi(), winSize.y);
  if (!cashLabel || !cashLabel->node() || !cashLabel->node()->parent()) return;
  Node* cashBar = cashLabel->node()->parent();
  cashBar->localPosition.x = 0;
  cashBar->localPosition.y =
      bannerHeight + (safePosition.y - safeSize.y * 0.5f) + kCashBarAboveBanner;
}

}  // namespace cardorin
