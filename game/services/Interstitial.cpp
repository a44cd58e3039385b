// The one entry point of an interstitial break: the advertising network's interstitial when
// one is ready, else the second video network's placement, else the break ends at once.
#include "BannerAds.h"
#include "GameController.h"
#include "InterstitialAds.h"

namespace cardorin {

void GameController::ShowInterstitial(Action callback) {
  auto then = [callback] {
    if (callback) callback();
  };
  if (bannerAds && bannerAds->IsInterstitialLoaded()) return bannerAds->ShowInterstitial(then);
  if (interstitialAds && interstitialAds->IsLoaded()) return interstitialAds->ShowAd(then);
  then();
}

}  // namespace cardorin
