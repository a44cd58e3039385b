// The one entry point of an interstitial break: the advertising network's interstitial when
// one is ready, else the second video network's placement, else the break ends at once.
#include "DisplayAdsScript.h"
#include "GameController.h"
#include "VideoAdsScript.h"

namespace cardorin {

void GameController::ShowInterstitial(Action callback) {
  auto then = [callback] {
    if (callback) callback();
  };
  if (_displayAds && _displayAds->IsInterstitialLoaded())
    return _displayAds->ShowInterstitial(then);
  if (_videoAds && _videoAds->IsLoaded()) return _videoAds->ShowAd(then);
  then();
}

}  // namespace cardorin
