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
  if (BannerAds* ads = bannerAds(); ads && ads->IsInterstitialLoaded())
    return ads->ShowInterstitial(then);
  if (InterstitialAds* ads = interstitialAds(); ads && ads->IsLoaded()) return ads->ShowAd(then);
  then();
}

}  // namespace cardorin
