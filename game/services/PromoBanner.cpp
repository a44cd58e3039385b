// The cross-promotion banner: ask the promotion server which picture and link to show, fetch the
// picture once into the cache folder, and show it full-screen above everything with a DOWNLOAD
// button and a close button. The server is not trusted: only http and https pictures are
// fetched, the cache name must stay inside the cache folder, a cached file that no longer
// decodes is fetched again, and an answer whose link is not a browser or store link shows
// nothing.
#include <algorithm>
#include <cctype>

#include "GameController.h"
#include "Preferences.h"
#include "PromoRules.h"
#include "cardorin/Clock.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Http.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {
namespace {

constexpr int64_t kResumeHours = 4;

void Warn(const std::string& message) {
  GetPlatform().log().Warning("Promotion: " + message);
}

DateTime UtcNow() {
  return GetPlatform().clock().UtcNow();
}

// The cache file of a picture URL, or "" when the URL must not be fetched or cached.
std::string CachePathFor(const std::string& imageUrl) {
  const std::string name = CacheNameOf(imageUrl);
  if (!IsFetchableUrl(imageUrl)) {
    Warn("ignored a picture that is not an http or https URL: " + imageUrl);
    return {};
  }
  if (!IsPlainFileName(name)) {
    Warn("ignored a picture whose name is not a plain file name: " + imageUrl);
    return {};
  }
  if (name.size() < 3) return {};
  return GetPlatform().files().TemporaryCachePath() + "/" + name;
}

std::string Extension(const std::string& name) {
  std::string ext = name.substr(name.size() - 3);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Both buttons end the banner so.
void RemoveBanner(GameController& game, const Ref<Node>& screen) {
  game.PlaySound(GameController::clickClip, 0);
  Destroy(screen.get());
  game.isBanner = false;
}

}  // namespace

Task GameController::FetchPromo() {
  if (GetPlatform().promoUrl.empty()) co_return;  // no promotion server configured
  const char* platform = GetPlatform().runtime == RuntimePlatform::IPhone ? "ios" : "android";
  std::unique_ptr<HttpRequest> request =
      GetPlatform().http().Get(CrossPromoUrl() + "&platform=" + platform + "&lang=" + Language());
  while (!request->Done()) co_await NextFrame{};
  if (!request->Succeeded()) co_return;

  const std::optional<PromoAnswer> answer = ParsePromoAnswer(request->Text());
  if (!answer) co_return;
  const std::string &imageUrl = answer->imageUrl, &bannerLink = answer->link;
  if (!IsOpenableBannerLink(bannerLink, GetPlatform().runtime)) {
    Warn("shows no banner: its link is not a browser or store link: " + bannerLink);
    co_return;
  }
  const std::string path = CachePathFor(imageUrl);
  if (path.empty()) co_return;

  FileSystem& files = GetPlatform().files();
  if (files.Exists(path)) {
    const std::optional<Bytes> bytes = files.ReadAllBytes(path);
    std::optional<RgbaImage> picture = bytes ? GetPlatform().images().Decode(*bytes) : std::nullopt;
    if (picture) {
      if (!isBanner) ShowBanner(*picture, bannerLink);
      co_return;
    }
    Warn("the cached picture " + path + " no longer decodes; it is fetched again");
  }
  StartSequence(FetchPromoPicture(imageUrl, bannerLink));
}

Task GameController::FetchPromoPicture(std::string imageUrl, std::string bannerLink) {
  ImageCodec& images = GetPlatform().images();
  const std::string path = CachePathFor(imageUrl);
  if (path.empty()) co_return;
  std::unique_ptr<HttpRequest> request = GetPlatform().http().Get(imageUrl);
  while (!request->Done()) co_await NextFrame{};
  if (!request->Succeeded()) co_return;
  const std::optional<RgbaImage> picture = images.Decode(request->Body());
  if (!picture) co_return;

  const std::optional<Bytes> encoded = Extension(CacheNameOf(imageUrl)) == "png"
                                           ? images.EncodePng(*picture)
                                           : images.EncodeJpeg(*picture);
  if (!encoded || !GetPlatform().files().WriteAllBytes(path, *encoded))
    Warn("cannot keep the picture in " + path);
  if (!isBanner) ShowBanner(*picture, bannerLink);
}

void GameController::ShowBanner(const RgbaImage& texture, const std::string& bannerLink) {
  const int w = texture.width, h = texture.height;
  isBanner = true;

  Node* blackScreen = CreateImage("BlackScreen", std::shared_ptr<Sprite>(), winSize,
                                  Color{0, 0, 0, 0.33333334f}, ImageType::Sliced);
  blackScreen->SetParent(bannerPanel);
  blackScreen->localPosition = {0, 0, 0};
  Ref<Node> screen(blackScreen);
  auto open = [this, screen, bannerLink] {
    if (!screen || screen->destroyed()) return;  // a second tap before the removal
    GetPlatform().urls().Open(bannerLink);
    RemoveBanner(*this, screen);
  };

  auto sprite = std::make_shared<Sprite>();
  sprite->width = w;
  sprite->height = h;
  sprite->pixels = std::make_shared<RgbaImage>(texture);
  Node* banner = CreateButton("Banner", sprite, Vec2{0, 0}, open, nullptr, nullptr);
  banner->SetParent(blackScreen);
  banner->localPosition = {0, 0, 0};
  if (w * 1.1f > winSize.x || h * 1.1f > winSize.y) {
    const float s = 1 / std::max(w * 1.1f / winSize.x, h * 1.1f / winSize.y);
    banner->localScale = {s, s, s};
  }

  Node* download = CreateButton("Download", "Images/common/bt_blue", Vec2{270, 80}, open, "", "");
  download->SetParent(banner);
  download->localPosition = {0, static_cast<float>(100 - h / 2), 0};
  Node* label = CreateLabel("Download Label", kFontBold, "DOWNLOAD", 40, Color{1, 1, 1, 1},
                            Vec2{270, 60}, TextAnchor::MiddleCenter, 1);
  AddOutline(label, Color{0, 0, 0.25f, 1});
  label->SetParent(download);
  label->localPosition = {0, 0, 0};

  Node* close = CreateButton(
      "BannerClose", "Images/common/bt_close", Vec2{0, 0},
      [this, screen] {
        if (screen && !screen->destroyed()) RemoveBanner(*this, screen);
      },
      "", "");
  close->SetParent(banner);
  close->localPosition = {static_cast<float>(w / 2 - 10), static_cast<float>(h / 2 - 10), 0};

  prefs::SetString("Banner", ToStoredText(UtcNow()));
}

void GameController::CheckBannerOnResume() {
  const DateTime now = UtcNow();
  const std::string text = prefs::GetString("Banner", "");
  std::optional<DateTime> last = text.empty() ? std::nullopt : ParseStoredText(text);
  if (!text.empty() && !last)
    Warn("\"Banner\" holds \"" + text + "\", which is not a date-time; it reads as now");
  // Before any banner (or with a damaged key) the first return is recorded and fetches nothing.
  if (!last) {
    last = now;
    prefs::SetString("Banner", ToStoredText(now));
  }
  if (last->AddHours(kResumeHours) < now) StartSequence(FetchPromo());
}

}  // namespace cardorin
