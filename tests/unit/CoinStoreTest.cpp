// The store wrapper over the stand-in store in the headless host: every result code and message,
// the default callback for purchases nobody waits for, and one grant per store transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CoinStore.h"
#include "HeadlessHost.h"
#include "Options.h"
#include "SandboxSettings.h"
#include "SandboxStore.h"
#include "Sdk.h"
#include "TempDir.h"
#include "cardorin/Button.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kPrefix = "com.orbelwick.blackjack.iap.coins";

using Result = std::pair<PurchaseResult, std::string>;

// Runs the wrapper in a headless host whose time moves only through frames, so store delays are
// passed with Wait and never by sleeping. The constructor starts the game but not the store; a
// test calls StartStore when it wants one.
class CoinStoreTest : public ::testing::Test {
 protected:
  CoinStoreTest() {
    Options options;
    options.mode = RunMode::Headless;
    options.dataDir = dir / "data";
    options.cacheDir = dir / "cache";
    host = std::make_unique<HeadlessHost>(options, [this](Scene& scene) {
      // Set while the scene is being built, so the pointer belongs to the scene that this callback
      // filled last.
      iap = scene.CreateNode("IAPManager")->AddComponent<CoinStore>();
    });
    host->StartRun();
  }
  ~CoinStoreTest() override {
    // The host goes first, while the global platform and the vector behind the default callback
    // still exist. The platform is then emptied so that the next test does not inherit it.
    host.reset();
    GetPlatform() = Platform{};
  }

  void Wait(double seconds) {
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    // Wait(1) takes about 60 frames.
    const double end = host->scene()->Time() + seconds - 1e-6;
    while (host->scene()->Time() < end) host->RunFrame(kFrame);
  }
  // The callback keeps a reference, so the vector must outlive any purchase that may still report
  // to it.
  ResultCallback Into(std::vector<Result>& results) {
    return [&results](PurchaseResult result, const std::string& message) {
      results.emplace_back(result, message);
    };
  }
  // Registers the six packs with `defaults` as the default callback and waits for the store.
  void StartStore() {
    std::vector<std::string> ids;
    // The packs end in 1 to 6, which is why the tests use 7 for a product the store does not know.
    for (int i = 1; i <= 6; ++i) ids.push_back(kPrefix + std::to_string(i));
    iap->InitializePurchasing(ids, Into(defaults));
    Wait(SandboxStore::kInitDelay + 0.1);
  }
  // Keeps `defaults` as it is, so results add up over restarts and a test can see whether
  // something was granted twice.
  void Restart() {
    host->Restart();
    StartStore();
  }
  void SetSandbox(const std::string& key, const std::string& value) {
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(host->sandbox().Set(key, value), "");
  }
  // Lets a sheet answer by itself and the store consume what was confirmed.
  void Settle() { Wait(SandboxStore::kAnswerDelay + SandboxStore::kConsumeDelay + 0.1); }

  cardorin::testing::TempDir dir;
  std::unique_ptr<Host> host;
  CoinStore* iap = nullptr;
  std::vector<Result> defaults;
};

TEST_F(CoinStoreTest, RefusalsComeBackAtOnceWithTheirCodes) {
  std::vector<Result> results;
  // The store has not been started, and the result is checked without running a frame, so the
  // refusal must arrive inside the call itself.
  iap->PurchaseProduct(kPrefix + "1", Into(results));
  EXPECT_EQ(
      results,
      (std::vector<Result>{{PurchaseResult::NotInitialized, "Purchase Failed. Not initialized."}}));
  EXPECT_EQ(iap->LoadProduct(kPrefix + "1"), nullptr);

  StartStore();
  ASSERT_TRUE(iap->IsInitialized());
  results.clear();
  iap->PurchaseProduct("com.orbelwick.blackjack.iap.coins7", Into(results));
  iap->PurchaseProduct("", Into(results));
  EXPECT_EQ(results, (std::vector<Result>{
                         {PurchaseResult::Unavailable, "Product is not available for purchase."},
                         {PurchaseResult::Unavailable, "Product is not available for purchase."}}));
  // Without a callback a refusal goes nowhere, and leaves no purchase pending.
  iap->PurchaseProduct("com.orbelwick.blackjack.iap.coins7", nullptr);
  // If the refused call above had left a purchase pending, this one would come back as
  // AlreadyInProgress.
  iap->PurchaseProduct(kPrefix + "2", Into(results));
  Settle();
  EXPECT_EQ(results.back(), (Result{PurchaseResult::Completed, kPrefix + "2"}));
}

TEST_F(CoinStoreTest, LoadProductGivesTheStoresPricesOnceItIsUp) {
  StartStore();
  const Product* p = iap->LoadProduct(kPrefix + "6");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->metadata.localizedPriceString, "$99.99");
  EXPECT_EQ(iap->LoadProduct("com.orbelwick.blackjack.iap.coins7"), nullptr);
}

TEST_F(CoinStoreTest, AnUnavailableStoreStaysUninitialised) {
  // Has to be set before StartStore, since it is the initialisation that must fail.
  SetSandbox("store", "unavailable");
  StartStore();
  EXPECT_FALSE(iap->IsInitialized());
  std::vector<Result> results;
  iap->PurchaseProduct(kPrefix + "1", Into(results));
  EXPECT_EQ(
      results,
      (std::vector<Result>{{PurchaseResult::NotInitialized, "Purchase Failed. Not initialized."}}));
}

TEST_F(CoinStoreTest, ASecondPurchaseWhileOneIsPendingIsRefusedAndTheFirstStillCompletes) {
  StartStore();
  SetSandbox("purchase", "ask");
  std::vector<Result> first, second;
  iap->PurchaseProduct(kPrefix + "3", Into(first));
  iap->PurchaseProduct(kPrefix + "4", Into(second));
  EXPECT_EQ(
      second,
      (std::vector<Result>{{PurchaseResult::AlreadyInProgress, "Purchasing already on process."}}));
  // Under "ask" the sheet stays open until somebody taps it, so a second of frames brings no
  // answer.
  Wait(1);
  EXPECT_TRUE(first.empty());
  SetSandbox("purchase", "approve");
  host->scene()->FindPath("SystemPanel/Store Sheet/Panel/Buy")->GetComponent<Button>()->OnTap();
  // No frame runs between the tap and this check, so the result is delivered within OnTap. It goes
  // to the first caller's callback and not to the default one.
  EXPECT_EQ(first, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "3"}}));
  EXPECT_TRUE(defaults.empty());
}

TEST_F(CoinStoreTest, StoreFailuresReportTheReasonOrTheMessage) {
  struct Case {
    // A cancelled purchase is reported by the name of its reason, while a declined one carries the
    // store's own message.
    std::string setting, message;
  } cases[] = {
      {"cancel", "Purchase: FAIL. UserCancelled"},
      {"decline", "Purchase: FAIL. The sandbox card was declined."},
  };
  StartStore();
  for (const Case& c : cases) {
    SetSandbox("purchase", c.setting);
    std::vector<Result> results;
    iap->PurchaseProduct(kPrefix + "1", Into(results));
    Settle();
    EXPECT_EQ(results, (std::vector<Result>{{PurchaseResult::Failed, c.message}})) << c.setting;
  }
  // Nothing is left pending: the next purchase goes through.
  SetSandbox("purchase", "approve");
  std::vector<Result> results;
  iap->PurchaseProduct(kPrefix + "1", Into(results));
  Settle();
  EXPECT_EQ(results, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "1"}}));
  EXPECT_TRUE(defaults.empty());
}

TEST_F(CoinStoreTest, AFailureWithNothingPendingIsDropped) {
  StartStore();
  Product p;
  p.definition.id = kPrefix + "1";
  // Called directly, as if the store reported a failure that nobody asked for. Unlike a completed
  // purchase, which goes to the default callback, it is dropped.
  iap->OnPurchaseFailed(p, PurchaseFailureReason::UserCancelled);
  EXPECT_TRUE(defaults.empty());
}

TEST_F(CoinStoreTest, PurchasesNobodyWaitsForGoToTheDefaultCallback) {
  // Paid for on an earlier run but never delivered, and one redeemed while the game runs.
  host->scene()->Frame(kFrame);
  // Redeemed before the store is initialised, so the purchase has to wait and is delivered during
  // StartStore.
  DriverCommands().at("redeem")(kPrefix + "5");
  StartStore();
  EXPECT_EQ(defaults, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "5"}}));
  DriverCommands().at("redeem")(kPrefix + "2");
  Wait(0.1);
  EXPECT_EQ(defaults.back(), (Result{PurchaseResult::Completed, kPrefix + "2"}));
}

TEST_F(CoinStoreTest, InitialisingAgainAfterSuccessChangesNothing) {
  StartStore();
  std::vector<Result> other;
  // Both the product list and the callback of this second call are ignored: the redeemed pack
  // still reaches `defaults`, and pack 6, absent from the new list, can still be loaded.
  iap->InitializePurchasing({kPrefix + "1"}, Into(other));
  DriverCommands().at("redeem")(kPrefix + "1");
  Wait(SandboxStore::kInitDelay + 0.1);
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(defaults, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "1"}}));
  EXPECT_NE(iap->LoadProduct(kPrefix + "6"), nullptr);
}

TEST_F(CoinStoreTest, APurchaseDeliveredAgainAfterARestartIsGrantedOnce) {
  StartStore();
  std::vector<Result> results;
  iap->PurchaseProduct(kPrefix + "4", Into(results));
  // Long enough for the sheet to answer and the purchase to be granted, but too short for the
  // store to record the consumption.
  Wait(SandboxStore::kAnswerDelay + 2 * kFrame);
  ASSERT_EQ(results, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "4"}}));
  // Killed before the store heard of the consumption: the store delivers it again.
  Restart();
  EXPECT_TRUE(defaults.empty());
  // An empty `defaults` alone could also mean that nothing was delivered. The log line proves that
  // the purchase did come again and was recognised.
  EXPECT_TRUE([&] {
    for (const std::string& line : host->log().Lines())
      if (line.find("was granted before") != std::string::npos) return true;
    return false;
  }());
  // This time the consumption gets through, so the store has nothing left to deliver after the
  // restart.
  Wait(SandboxStore::kConsumeDelay + 0.1);
  Restart();
  EXPECT_TRUE(defaults.empty());
  // A new purchase of the same pack is a new transaction and is granted.
  iap->PurchaseProduct(kPrefix + "4", Into(results));
  Settle();
  // One result from the first run and one from now: grants are remembered by transaction, not by
  // product.
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(CoinStoreTest, ADeferredPaymentEndsThePurchaseAndIsGrantedOnceWhenItClears) {
  StartStore();
  SetSandbox("purchase", "pending");
  std::vector<Result> results;
  iap->PurchaseProduct(kPrefix + "6", Into(results));
  Settle();
  EXPECT_EQ(results,
            (std::vector<Result>{{PurchaseResult::Pending, "Purchase is waiting for approval."}}));
  // Nothing is in progress any more: the next purchase goes through.
  SetSandbox("purchase", "approve");
  std::vector<Result> second;
  iap->PurchaseProduct(kPrefix + "1", Into(second));
  Settle();
  EXPECT_EQ(second, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "1"}}));
  EXPECT_TRUE(defaults.empty());

  Restart();  // the payment has cleared: delivered with nothing pending
  EXPECT_EQ(defaults, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "6"}}));
  Restart();  // killed again before the consumption reached the store
  // `defaults` was not cleared, so a size of 1 means that the second delivery was recognised and
  // not granted again.
  EXPECT_EQ(defaults.size(), 1u);
}

TEST_F(CoinStoreTest, ADeferredPaymentClearingWhileRunningGoesToTheDefaultCallback) {
  StartStore();
  SetSandbox("purchase", "pending");
  std::vector<Result> results;
  iap->PurchaseProduct(kPrefix + "3", Into(results));
  Settle();
  ASSERT_EQ(results.size(), 1u);
  DriverCommands().at("approve")("");
  // The buyer's callback was used up by the Pending result. When the payment clears, the purchase
  // belongs to nobody and goes to the default callback.
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(defaults, (std::vector<Result>{{PurchaseResult::Completed, kPrefix + "3"}}));
}

TEST_F(CoinStoreTest, AStoreThatRefusesAtOnceStillReachesTheCallback) {
  StartStore();
  SetSandbox("purchase", "ask");
  // A purchase sheet of the store is already up (opened outside this wrapper).
  auto* store = dynamic_cast<StoreController*>(&GetSdk().purchases());
  ASSERT_NE(store, nullptr);
  store->InitiatePurchase(*store->WithID(kPrefix + "2"));
  std::vector<Result> results;
  // The store refuses while this call is still running, and the callback must be reached even so.
  iap->PurchaseProduct(kPrefix + "1", Into(results));
  EXPECT_EQ(
      results,
      (std::vector<Result>{{PurchaseResult::Failed, "Purchase: FAIL. ExistingPurchasePending"}}));
  // Nothing was left pending.
  results.clear();
  iap->PurchaseProduct(kPrefix + "7", Into(results));
  EXPECT_EQ(results, (std::vector<Result>{
                         {PurchaseResult::Unavailable, "Product is not available for purchase."}}));
}

}  // namespace
}  // namespace cardorin
