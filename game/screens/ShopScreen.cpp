// The coin shop: six packs sold through the store, the free video reward and the daily bonus,
// as a modal layer of the base panel; and ResultBuyItem, which every purchase outcome reaches.
#include <memory>
#include <string>

#include "CoinStore.h"
#include "GameController.h"
#include "RewardedVideo.h"
#include "ScreenKit.h"
#include "cardorin/Button.h"
#include "cardorin/Clock.h"
#include "cardorin/Countdown.h"
#include "cardorin/Culture.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Object.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {
namespace {

using GC = GameController;

constexpr ImageType kSliced = ImageType::Sliced;
constexpr Vec2 kNative{0, 0};
using theme::kCaptionOutline;
using theme::kGold;
constexpr Color kRowOutline = theme::kBodyOutline;
constexpr int64_t kBonusPeriod = 4 * kTicksPerHour;
constexpr const char* kBonusReady = "COLLECT<i>!</i>";

// What the open shop's handlers share.
struct ShopRecord {
  GameController* controller;
  Action callback;
  // The tap and timer handlers test these references before use, because a handler can still hold
  // the record when the shop's nodes are gone.
  Ref<Node> backdrop;
  Ref<RewardedVideo> video;
  Ref<Button> bonus;
  Ref<Text> bonusTimer;
};

DateTime UtcNow() {
  return GetPlatform().clock().UtcNow();
}

// Both the row and its BUY button come here. A tap during a running purchase is dropped without a
// sound. The purchase is marked as begun before the store is asked, so an outcome that arrives at
// once still finds it open; ResultBuyItem then ends it.
void BuyPack(GameController& gc, const std::string& productId) {
  if (gc.coinPacks().purchasing()) return;
  gc.PlaySound(Effect::Click, 0);
  gc.coinPacks().BeginPurchase();
  // Captures the controller and nothing of the shop, so the outcome can still be handled after the
  // shop has closed.
  auto result = [&gc](PurchaseResult outcome, const std::string& message) {
    gc.ResultBuyItem(outcome, message);
  };
  if (CoinStore* store = gc.coinStore()) {
    store->PurchaseProduct(productId, result);
  } else {
    result(PurchaseResult::NotInitialized,
           "Purchase Failed. Not initialized.");  // no store wrapper in this scene
  }
}

// A price the store knows replaces the one in CoinPacks before the row is built. Without a store
// or a product, the label shows whatever price CoinPacks already holds.
void BuildPack(GameController& gc, Node* popup, int i) {
  const std::string id = CoinPacks::ProductId(i);
  if (CoinStore* store = gc.coinStore())
    if (const Product* product = store->LoadProduct(id))
      gc.coinPacks().SetPrice(i, product->metadata.localizedPriceString);

  // Rows rise by 85 from the bottom of the panel: pack 0 stands at y -185 and pack 5 at y 240.
  Node* row = Place(GC::CreateButton(
                        "Item" + std::to_string(i), "Images/common/info_bg", {500, 72},
                        [&gc, id] { BuyPack(gc, id); }, "", ""),
                    popup, {0, -185.0f + 85.0f * static_cast<float>(i)});
  Node* icon =
      Place(GC::CreateImage("Icon", "Images/common/coin_stack", kNative, kSliced), row, {-210, 0});
  icon->localScale = {0.9f, 0.9f, 0.9f};

  // Pack 3 wears the HOT ribbon and pack 5 the BEST one; the inner test only has to tell these two
  // apart.
  if (i == 3 || i == 5) {
    const bool hot = i == 3;
    Node* ribbon = AddLabel(row, hot ? "Hot" : "Best", hot ? "HOT" : "BEST", {-225, 25},
                            {.size = 30,
                             .colour = hot ? Color{1, 0, 1, 1} : Color{1, 0, 0, 1},
                             .box = {100, 50},
                             .outline = {0, 0, 0, 1}});
    ribbon->rotation = 20;
  }
  AddLabel(row, "Coins", GC::ToCashString(CoinPacks::Coins(i), 0), {-120, 0},
           {.size = 30,
            .colour = kGold,
            .box = {140, 60},
            .outline = kRowOutline,
            .anchor = TextAnchor::MiddleRight});
  // A pack whose bonus share is 0 gets no bonus label.
  if (const float bonus = CoinPacks::BonusShare(i); bonus > 0) {
    const std::string share = GetPlatform().culture().FormatPercent(bonus);
    AddLabel(row, "Bonus", share + "\nBONUS", {-5, 0},
             {.font = GC::kFontNarrowBold,
              .size = 27,
              .colour = {0, 1, 0, 1},
              .box = {100, 60},
              .outline = kRowOutline,
              .lineSpace = 0.85f});
  }
  AddLabel(
      row, "Price", gc.coinPacks().Price(i), {0, 0},
      {.size = 28, .box = {290, 60}, .outline = kRowOutline, .anchor = TextAnchor::MiddleRight});
  Node* buy =
      Place(GC::CreateButton(
                "Buy", "Images/common/bt_blue", {90, 60}, [&gc, id] { BuyPack(gc, id); }, "", ""),
            row, {200, -1});
  AddLabel(buy, "Buy Label", "BUY", {0, 0},
           {.size = 32, .box = {80, 60}, .outline = kCaptionOutline});
}

// The button is created without a tap action, because the handler needs the video component, which
// is added to the button's own node and stored in the record first.
void BuildVideoButton(GameController& gc, Node* popup, const std::shared_ptr<ShopRecord>& shop) {
  Node* video =
      Place(GC::CreateButton("Video", "Images/common/bt_blue", {230, 120}, nullptr, "", ""), popup,
            {-125, -300});
  shop->video = video->AddComponent<RewardedVideo>()->LoadAd();
  video->GetComponent<Button>()->onClick = [&gc, shop] {
    gc.PlaySound(Effect::Click, 0);
    if (!shop->video) return;
    // The reward depends on the controller alone, not on the shop. An ad that was not watched
    // gives nothing; a watched one opens an alert, and the coins are collected through its COLLECT
    // button.
    shop->video->ShowAd([&gc](bool watched) {
      if (!watched) return;
      gc.ShowAlert(
          "COIN REWARDED", "You've earned " + GC::ToCashString(GC::kAdReward, 0) + " coins!",
          "COLLECT", [&gc] { gc.CollectReward(); }, "Images/chips/25");
    });
  };
  Node* icon =
      Place(GC::CreateImage("Icon", "Images/common/video", kNative, kSliced), video, {-60, 0});
  icon->localScale = {1.4f, 1.4f, 1.4f};
  AddLabel(video, "Video Reward", GC::ToCashString(GC::kAdReward, 0), {-60, -17},
           {.size = 30, .box = {140, 140}, .outline = kCaptionOutline});
  AddLabel(video, "Video Label", "FREE\nCOINS\nVIDEO", {40, 0},
           {.size = 27, .box = {140, 130}, .outline = kCaptionOutline, .lineSpace = 0.9f});
}

// The button is enabled by the countdown's callback and disabled after a collection. The tap
// checks the bonus against the clock itself, so an enabled button alone does not pay out.
void BuildBonusButton(GameController& gc, Node* popup, const std::shared_ptr<ShopRecord>& shop) {
  Node* bonus =
      Place(GC::CreateButton("Bonus", "Images/common/bt_blue", {230, 120}, nullptr, "", ""), popup,
            {125, -300});
  shop->bonus = bonus->GetComponent<Button>();
  shop->bonus->onClick = [&gc, shop] {
    // The bonus may have been collected in another shop since this one enabled its button.
    if (!gc.dailyBonus().Ready(UtcNow())) return;
    gc.CollectBonus();
    if (shop->bonus) shop->bonus->interactable = false;
  };
  Node* timerLabel = AddLabel(bonus, "Bonus Timer", "", {40, -25},
                              {.size = 27, .box = {140, 130}, .outline = kCaptionOutline});
  shop->bonusTimer = timerLabel->GetComponent<Text>();
  // The callback may run after the shop has gone, hence the tests on both references. The timer
  // label is handed over as well, for the time left.
  bonus->AddComponent<Countdown>()->SetTimer(
      "DailyBonus", gc.dailyBonus().due(), kBonusPeriod,
      [shop](Node*) {
        if (shop->bonus) shop->bonus->interactable = true;
        if (shop->bonusTimer) shop->bonusTimer->text = kBonusReady;
      },
      shop->bonusTimer.get(), nullptr, "", "");
  // Until the bonus is due, the button waits disabled for the callback above to enable it.
  if (!gc.dailyBonus().Ready(UtcNow())) shop->bonus->interactable = false;
  Place(GC::CreateImage("Icon", "Images/common/coin_stack", kNative, kSliced), bonus, {-60, 0});
  AddLabel(bonus, "Bonus Reward", GC::ToCashString(GC::kDailyBonus, 0), {-60, -17},
           {.size = 30, .box = {140, 140}, .outline = kCaptionOutline});
  AddLabel(bonus, "Bonus Label", "BONUS\nCOINS\n", {40, 5},
           {.size = 27, .box = {140, 130}, .outline = kCaptionOutline, .lineSpace = 0.9f});
}

// The caller's callback runs first, while the backdrop still exists. A draw of 36 or more then
// removes the shop at once; 0 to 35 shows an interstitial before that.
void CloseShop(const std::shared_ptr<ShopRecord>& shop) {
  GameController& gc = *shop->controller;
  gc.PlaySound(Effect::Click, 0);
  if (shop->callback) shop->callback();
  const int draw = GetPlatform().random().Range(0, 99);
  if (draw > 35) {
    if (shop->backdrop) Destroy(shop->backdrop.get());
    return;
  }
  // The shop stays up behind the ad until it has closed.
  Ref<Node> backdrop = shop->backdrop;
  // Holds its own reference to the backdrop and tests it, since the node may already be gone when
  // the ad ends.
  gc.ShowInterstitial([backdrop] {
    if (backdrop) Destroy(backdrop.get());
  });
}

}  // namespace

// One record is shared by the close, video and bonus handlers. They hold it by shared pointer, so
// it outlives this call.
void GameController::ShowShop(Action callback) {
  auto shop = std::make_shared<ShopRecord>();
  shop->controller = this;
  shop->callback = std::move(callback);

  const PopupFrame frame = OpenPopup(*this, {.name = "Shop", .size = {716, 956}});
  // The close handler finds the node to destroy through this field.
  shop->backdrop = frame.backdrop;
  Node* popup = frame.panel;
  AddCloseButton(popup, {260, 380}, kNative, [shop] { CloseShop(shop); });
  AddLabel(popup, "Title", ScreenTitle("COINS"), {0, 340}, theme::kScreenTitle);

  for (int i = 0; i < CoinPacks::kCount; ++i) BuildPack(*this, popup, i);
  // Runs after the loop, so that the prices BuildPack took from the store are included.
  coinPacks_.StorePrices();

  BuildVideoButton(*this, popup, shop);
  BuildBonusButton(*this, popup, shop);

  // The balance stays in sight above the shop and shows the coins as they arrive.
  if (cashLabel && cashLabel->node() && cashLabel->node()->parent())
    cashLabel->node()->parent()->SetAsLastSibling();
}

// The meaning of `message` depends on the result: for a completed purchase it is the product id,
// and for a failed one the text shown to the player. A pending purchase shows a text of its own.
void GameController::ResultBuyItem(PurchaseResult result, const std::string& message) {
  std::string title, body;
  const bool completed = result == PurchaseResult::Completed;
  // A pack of -1 keeps results other than a completed purchase out of the crediting branch.
  const int pack = completed ? CoinPacks::PackOf(message) : -1;
  if (pack >= 0) {
    const int64_t coins = CoinPacks::Coins(pack);
    // The coins and the record that this transaction was granted are one step, so the store's
    // next delivery of it finds it granted whenever the run is killed.
    wallet.Credit("purchase", coins, coinStore() ? coinStore()->GrantKeys() : Wallet::Keys{});
    title = "Coin Purchased";
    body = "You've purchased " + ToCashString(coins, 0) + "!";
  } else if (result == PurchaseResult::Pending) {
    // The order waits for its payment; the pack comes later as a purchase of its own.
    title = "Purchase Pending";
    body = "Your purchase is waiting for approval. The coins arrive as soon as it is approved.";
  } else {
    // A success for a product that is none of the six packs grants nothing.
    if (completed)
      GetPlatform().log().Error("Purchase of unknown product \"" + message +
                                "\": nothing was credited.");
    title = "Purchase Failed";
    body = message;
  }
  ShowAlert(title, body, "OK", nullptr, "");
  // Reached on each path, credited or not; until then BuyPack ignores further taps.
  coinPacks_.EndPurchase();
}

}  // namespace cardorin
