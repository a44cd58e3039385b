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

Vec2 GameController::SAFE_SIZE{kDesignWidth, kDesignHeight};
Vec2 GameController::WIN_SIZE{kDesignWidth, kDesignHeight};

void GameController::ComputeScreenMetrics() {
  ScreenInfo& screen = GetPlatform().screen();
  const ScreenGeometry m = MeasureScreen(screen);
  pixelsToUnits = m.unitsPerPixel;
  SAFE_SIZE = m.safeSize;
  WIN_SIZE = m.winSize;
  SAFE_POSITION = m.safePosition;
  BANNER_HEIGHT = m.bannerHeight;
  screen.SetOrthographicHalfHeight(WIN_SIZE.y * 0.5f);
  screen.SetTargetFrameRate(kTargetFrameRate);
  Scene* scene = node() ? node()->scene() : Scene::Current();
  if (scene) {
    basePanel = scene->FindContainer("BasePanel");
    bannerPanel = scene->FindContainer("BannerPanel");
  }
}

void GameController::ResizeViews(float banner_height, bool pixel) {
  const ScreenInfo& screen = GetPlatform().screen();
  BANNER_HEIGHT =
      MeasuredBannerHeight(banner_height, pixel, screen.Height(), screen.Dpi(), WIN_SIZE.y);
  if (!__cashNumber || !__cashNumber->node() || !__cashNumber->node()->parent()) return;
  Node* cashBar = __cashNumber->node()->parent();
  cashBar->localPosition.x = 0;
  cashBar->localPosition.y =
      BANNER_HEIGHT + (SAFE_POSITION.y - SAFE_SIZE.y * 0.5f) + kCashBarAboveBanner;
}

}  // namespace cardorin
