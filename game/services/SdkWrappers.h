#pragma once
// The game's wrappers over the phone SDKs, each a component on a node of its own that the scene
// provides; any of them may be missing from a scene.
namespace cardorin {

class BannerAds;
class InterstitialAds;
class CoinStore;

struct SdkWrappers {
  BannerAds* bannerAds = nullptr;
  InterstitialAds* interstitialAds = nullptr;
  CoinStore* coinStore = nullptr;
};

}  // namespace cardorin
