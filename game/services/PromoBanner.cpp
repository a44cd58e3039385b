// The cross-promotion banner: ask the promotion server which picture and link to show, fetch the
// picture once into the cache folder, and show it full-screen above everything with a DOWNLOAD
// button and a close button. The server is not trusted: only http and https pictures are
// fetched, the cache name must stay inside the cache folder, a cached file that no longer
// decodes is fetched again, and an answer whose link is not a browser or store link shows
// nothing.
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "BannerPicture.h"
#include "GameController.h"
#include "Preferences.h"
#include "PromoRules.h"
#include "ScreenFitted.h"
#include "cardorin/BackgroundJob.h"
#include "cardorin/Clock.h"
#include "cardorin/Component.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Http.h"
#include "cardorin/Image.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Layout.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/ScreenInfo.h"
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

// The banner's picture made ready off the frame (see BannerPicture.h).
using BannerJob = BackgroundJob<std::shared_ptr<Sprite>>;

BannerTarget TargetOf(const ScreenMetrics& metrics) {
  return {metrics.size(), DrawnPixelsPerUnit(GetPlatform().screen())};
}

// Keeps the banner fitted to the screen it is drawn on: when that changes (a window or a page
// resized, a phone turned), the banner takes the scale a banner shown there would have, and its
// picture is made again from the cache, off the frame, at the pixels it now covers.
class BannerRefit final : public Component {
 public:
  BannerRefit* Init(const GameController& controller, std::string path) {
    controller_ = &controller;
    path_ = std::move(path);
    return this;
  }
  void Update(float) override {
    if (remaking_ || !node()->image() || !node()->image()->sprite) return;
    const std::shared_ptr<Sprite> sprite = node()->image()->sprite;
    const BannerTarget target = TargetOf(controller_->metrics());
    const float s = BannerScale(sprite->width, sprite->height, target.screen);
    node()->localScale = {s, s, s};
    const auto* pixels = static_cast<const RgbaImage*>(sprite->pixels.get());
    const std::array<int, 2> drawn = DrawnPixels(sprite->width, sprite->height, target);
    if (!pixels || (pixels->width == drawn[0] && pixels->height == drawn[1]) || drawn == failed_)
      return;
    remaking_ = true;
    StartSequence(Remake(target, drawn));
  }

 private:
  Task Remake(BannerTarget target, std::array<int, 2> drawn) {
    BannerJob job([&files = GetPlatform().files(), &images = GetPlatform().images(), path = path_,
                   target] { return PictureFromCache(files, images, path, target); });
    while (!job.Ready()) co_await NextFrame{};
    if (std::shared_ptr<Sprite> picture = job.Take()) {
      node()->image()->sprite = std::move(picture);
    } else {
      failed_ = drawn;  // tried once for these pixels; the picture stays as it was
      Warn("the cached picture " + path_ + " cannot be made again for the new screen");
    }
    remaking_ = false;
  }

  const GameController* controller_ = nullptr;
  std::string path_;
  bool remaking_ = false;
  std::array<int, 2> failed_{0, 0};
};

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
  ImageCodec& images = GetPlatform().images();
  if (files.Exists(path)) {
    // Read and decoded on a thread of its own: a large picture takes longer than a frame.
    BannerJob job([&files, &images, path, target = TargetOf(metrics_)] {
      return PictureFromCache(files, images, path, target);
    });
    while (!job.Ready()) co_await NextFrame{};
    if (std::shared_ptr<Sprite> picture = job.Take()) {
      if (!bannerShown_) ShowBanner(std::move(picture), bannerLink, path);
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
  // Decoded, and encoded for the cache in the form its name asks for as its rows pass, in one
  // pass on a thread of its own; then written. The banner shows on the frame after.
  const bool png = Extension(CacheNameOf(imageUrl)) == "png";
  BannerJob job([&body = request->Body(), &images, &files = GetPlatform().files(), path, png,
                 target = TargetOf(metrics_)]() -> std::shared_ptr<Sprite> {
    BannerPicture picture =
        MakeBannerPicture(images, body, target, png ? CacheForm::Png : CacheForm::Jpeg);
    if (!picture.sprite) return nullptr;
    if (!picture.encoded || !files.WriteAllBytes(path, *picture.encoded))
      Warn("cannot keep the picture in " + path);
    return picture.sprite;
  });
  while (!job.Ready()) co_await NextFrame{};
  std::shared_ptr<Sprite> picture = job.Take();
  request.reset();
  if (picture && !bannerShown_) ShowBanner(std::move(picture), bannerLink, path);
}

void GameController::ShowBanner(std::shared_ptr<Sprite> sprite, const std::string& bannerLink,
                                const std::string& cachePath) {
  const int w = sprite->width, h = sprite->height;
  bannerShown_ = true;

  Node* blackScreen = CreateImage("BlackScreen", std::shared_ptr<Sprite>(), metrics_.size(),
                                  Color{0, 0, 0, 0.33333334f}, ImageType::Sliced);
  blackScreen->SetParent(bannerPanel_);
  blackScreen->AddComponent<ScreenBackdrop>()->Init(nullptr);
  blackScreen->localPosition = {0, 0, 0};
  Ref<Node> screen(blackScreen);
  auto open = [this, screen, bannerLink] {
    if (!screen || screen->destroyed()) return;  // a second tap before the removal
    GetPlatform().urls().Open(bannerLink);
    CloseBanner(screen.get());
  };

  Node* banner = CreateButton("Banner", sprite, Vec2{0, 0}, open, nullptr, nullptr);
  banner->SetParent(blackScreen);
  banner->localPosition = {0, 0, 0};
  const float s = BannerScale(w, h, metrics_.size());
  if (s < 1) banner->localScale = {s, s, s};
  banner->AddComponent<BannerRefit>()->Init(*this, cachePath);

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
        if (screen && !screen->destroyed()) CloseBanner(screen.get());
      },
      "", "");
  close->SetParent(banner);
  close->localPosition = {static_cast<float>(w / 2 - 10), static_cast<float>(h / 2 - 10), 0};

  prefs::SetString("Banner", ToStoredText(UtcNow()));
}

void GameController::CloseBanner(Node* screen) {
  PlaySound(Effect::Click, 0);
  Destroy(screen);
  bannerShown_ = false;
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
