// The controller's two start-up steps and its answer to going to the background.
#include <algorithm>
#include <cctype>
#include <string>

#include "BannerAds.h"
#include "Coach.h"
#include "DriverAdapter.h"
#include "GameController.h"
#include "InterstitialAds.h"
#include "Preferences.h"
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

constexpr const char* kDefaultPrices = "$ 1.99|$ 4.99|$ 9.99|$ 19.99|$ 49.99|$ 99.99";
constexpr int64_t kPackCoins[GameController::kPackCount] = {12000,  30000,  60000,
                                                            120000, 300000, 600000};

void Warn(const std::string& message) {
  GetPlatform().log().Warning(message);
}

std::shared_ptr<Sound> LoadSound(const std::string& path) {
  return GetPlatform().resources().LoadSound(path);
}

// A boolean key ("True" / "False", any case); a text that is neither reads as the default.
bool GetBool(const std::string& key, bool def) {
  std::string text = prefs::GetString(key, def ? "True" : "False");
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  Warn("Preferences: \"" + key + "\" holds \"" + text +
       "\", which is not True or False; it reads as " + (def ? "True" : "False"));
  return def;
}

std::vector<std::string> SplitPrices(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    out.push_back(text.substr(start, bar - start));
  out.push_back(text.substr(start));
  return out;
}

DateTime UtcNow() {
  return GetPlatform().clock().UtcNow();
}

}  // namespace

void GameController::Awake() {
  ComputeScreenMetrics();
  GetPlatform().screen().SetTargetFrameRate(60);

  if (Scene* s = node() ? node()->scene() : Scene::Current()) {
    basePanel = s->FindContainer("BasePanel");
    bannerPanel = s->FindContainer("BannerPanel");
  }

  bgmClip = LoadSound("Sounds/bgm_1");
  clickClip = LoadSound("Sounds/click");
  checkClip = LoadSound("Sounds/click");
  coinClip = LoadSound("Sounds/coin");
  chipsClip[0] = LoadSound("Sounds/chip1");
  chipsClip[1] = LoadSound("Sounds/chip2");
  chipsClip[2] = LoadSound("Sounds/chip3");
  shuffleClip = LoadSound("Sounds/flip");
  flipClip = LoadSound("Sounds/flip");
  winClip = LoadSound("Sounds/win");
  loseClip = LoadSound("Sounds/lose");
  blackjackClip = LoadSound("Sounds/blackjack");

  Audio& audio = GetPlatform().audio();
  bgmSource = audio.CreatePlayer();
  bgmSource->playOnAwake = false;
  bgmSource->loop = true;
  bgmSource->volume = 0.5f;
  bgmSource->clip = bgmClip;
  effectSource = audio.CreatePlayer();
  effectSource->playOnAwake = false;
  effectSource->volume = 1;

  SignInSilently();

  RegisterDriverCommands(*this);
  RegisterNotificationChannel();
}

void GameController::Start() {
  LoadCash();

  isSound = GetBool("isSound", true);
  isMusic = GetBool("isMusic", true);
  isReview = GetBool("isReview1.2.1", false);
  isHints = GetBool("isHints", false);

  const DateTime now = UtcNow();
  PrefStore& store = GetPlatform().prefs();
  Log* log = &GetPlatform().log();
  bonusTime = GetStoredDateTime(store, "BonusTime", now.AddTicks(30 * kTicksPerMinute), log);
  lastTicks = now.ticks;

  // Written back as read, so the first start's time stays.
  const DateTime since = GetStoredDateTime(store, "PlayedSince", now, log);
  prefs::SetString("PlayedSince", ToStoredText(since));

  packPrices = SplitPrices(prefs::GetString("Prices", kDefaultPrices));
  if (packPrices.size() != kPackCount) {
    Warn("Preferences: \"Prices\" does not hold six prices; the default prices are shown.");
    packPrices = SplitPrices(kDefaultPrices);
  }
  std::copy(std::begin(kPackCoins), std::end(kPackCoins), packCoins);

  prefs::SetString("BonusTime", ToStoredText(bonusTime));
  prefs::SetInt("OpenCount", prefs::GetInt("OpenCount", 0) + 1);

  if (isMusic && bgmSource) bgmSource->Play();

  if (interstitialAds) interstitialAds->InitializeAds(true);
  if (bannerAds) bannerAds->InitAds([this](float height) { ResizeViews(height, true); });

  StartSequence(RequestNotificationPermission());
  SendNotifications();

  CreateGameView();
  if (node()) {
    coach = node()->AddComponent<Coach>();
    coach->Init(this);
  }
  ResumeRound();
  StartSequence(InitializePurchasing());

  if (bonusTime <= UtcNow()) {
    ShowAlert(
        "DAILY BONUS<i>!</i>", ToCashString(kDailyBonus, 0) + " is ready to collect.", "COLLECT",
        [this] { CollectBonus(); }, "Images/chips/50");
  }

  if (prefs::GetInt("OpenCount", 0) > 1) StartSequence(FetchPromo());
}

// Every reminder counts again from the moment the player leaves; a return may bring a banner.
void GameController::OnApplicationPause(bool paused) {
  if (paused)
    SendNotifications();
  else
    CheckBannerOnResume();
}

}  // namespace cardorin
