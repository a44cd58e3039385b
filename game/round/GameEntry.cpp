#include "GameEntry.h"

#include "BannerAds.h"
#include "CoinStore.h"
#include "GameController.h"
#include "InterstitialAds.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"

namespace cardorin {

void InstallGame(Scene& scene) {
  if (!scene.FindContainer("BasePanel") || !scene.FindContainer("BannerPanel")) {
    GetPlatform().log().Error(
        "The scene has no BasePanel or BannerPanel; the game cannot be built.");
    return;
  }
  auto* gc = scene.CreateNode("GameController")->AddComponent<GameController>();
  // The service wrappers live on nodes of their own, as the scene provides them.
  gc->AttachSdkWrappers({
      .bannerAds = scene.CreateNode("DisplayAdsScript")->AddComponent<BannerAds>(),
      .interstitialAds = scene.CreateNode("VideoAdsScript")->AddComponent<InterstitialAds>(),
      .coinStore = scene.CreateNode("IAPManager")->AddComponent<CoinStore>(),
  });
  // The first start-up step runs at creation; the engine runs Start before the first frame.
  gc->Awake();
}

}  // namespace cardorin
