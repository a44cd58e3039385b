// The controller's two start-up steps and its answer to going to the background.
#include <algorithm>
#include <cctype>
#include <string>

#include "BannerAds.h"
#include "Card.h"
#include "Coach.h"
#include "DriverAdapter.h"
#include "GameController.h"
#include "InterstitialAds.h"
#include "Preferences.h"
#include "ResultType.h"
#include "StoredDateTime.h"
#include "cardorin/Audio.h"
#include "cardorin/Clock.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Resources.h"
#include "cardorin/Scene.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {
namespace {

DateTime UtcNow() {
  return GetPlatform().clock().UtcNow();
}

// The pictures a round shows that the table at rest may not: the hands' frames, stakes and
// score badges, the cards, the results, and the deal button's look for a rebet.
void PrepareRoundPictures(Resources& resources) {
  for (const char* name : {"hand_bg", "coin_bg", "bet_bg", "score_bg_up", "score_bg"})
    resources.Prepare(std::string("Images/common/") + name);
  Card::PreparePictures(resources);
  for (ResultType result : {ResultType::WIN, ResultType::LOSE, ResultType::BUST, ResultType::PUSH,
                            ResultType::BLACKJACK})
    resources.Prepare("Images/common/t_" + ResultTypeLower(result));
  resources.Prepare("Images/common/bt_circle_blue");
}

}  // namespace

void GameController::Awake() {
  ComputeScreenMetrics();
  // Nothing sounds on the first frame (a phone's browser plays nothing before a touch anyway).
  scene()->AfterFirstFrame(
      [this] { sounds_.Load(GetPlatform().resources(), GetPlatform().audio()); });
  PrepareRoundPictures(GetPlatform().resources());

  RegisterDriverCommands(*this);
  // The phone's services start while the table shows.
  scene()->AfterFirstFrame([this] {
    SignInSilently();
    RegisterNotificationChannel();
  });
}

void GameController::Start() {
  LoadCash();

  settings_.Load();

  const DateTime now = UtcNow();
  dailyBonus_.Load(now);

  // What the first frame does not show waits for it (see Scene::AfterFirstFrame), each in its
  // place among the rest.
  Scene& scene = *this->scene();
  scene.AfterFirstFrame([this, now] {
    // Written back as read, so the first start's time stays.
    const DateTime since =
        GetStoredDateTime(GetPlatform().prefs(), "PlayedSince", now, &GetPlatform().log());
    prefs::SetString("PlayedSince", ToStoredText(since));
    coinPacks_.LoadPrices();
    dailyBonus_.Store();
    prefs::SetInt("OpenCount", prefs::GetInt("OpenCount", 0) + 1);
  });

  if (settings_.music()) scene.AfterFirstFrame([this] { sounds_.PlayMusic(); });

  scene.AfterFirstFrame([this] {
    if (InterstitialAds* ads = interstitialAds()) ads->InitializeAds(true);
    if (BannerAds* ads = bannerAds())
      ads->InitAds([this](float height) { ResizeViews(height, true); });
    StartSequence(RequestNotificationPermission());
    SendNotifications();
  });

  CreateGameView();
  if (node()) {
    coach = node()->AddComponent<Coach>();
    coach->Init(this);
  }
  ResumeRound();
  scene.AfterFirstFrame([this] { StartSequence(InitializePurchasing()); });

  if (dailyBonus_.Ready(UtcNow())) {
    ShowAlert(
        "DAILY BONUS<i>!</i>", ToCashString(kDailyBonus, 0) + " is ready to collect.", "COLLECT",
        [this] { CollectBonus(); }, "Images/chips/50");
  }

  scene.AfterFirstFrame([this] {
    if (prefs::GetInt("OpenCount", 0) > 1) StartSequence(FetchPromo());
  });
}

// Every reminder counts again from the moment the player leaves; a return may bring a banner.
void GameController::OnApplicationPause(bool paused) {
  if (paused)
    SendNotifications();
  else
    CheckBannerOnResume();
}

}  // namespace cardorin
