// The stand-in store and game-services client: their delays, their answers per setting, the
// sheets they draw, and what their SQLite records keep across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "IcuCulture.h"
#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "SandboxGameServices.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "SandboxStore.h"
#include "SeededRandom.h"
#include "SimClock.h"
#include "TempDir.h"
#include "cardorin/Button.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

using namespace cardorin;

namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kPack1 = "com.orbelwick.blackjack.iap.coins1";
const char* const kPack4 = "com.orbelwick.blackjack.iap.coins4";

// What the store told the game, in order.
struct RecordingListener : StoreListener {
  std::vector<std::string> events;
  // Copies taken at delivery, so a transaction id can still be compared after the run that
  // delivered it has ended.
  std::vector<Product> purchased;
  // Null until OnInitialized runs. Tests that buy or look up a product therefore initialize the
  // store first.
  StoreController* controller = nullptr;
  // What ProcessPurchase returns. Complete lets the store consume the purchase after its delay;
  // Pending leaves it held until ConfirmPendingPurchase.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

  // The two OnPurchaseFailed overloads write different text, so an exact comparison also tells
  // which one the store called. This one appends a space and the message, as in the declined card;
  // the other stops at the reason, as in a cancelled purchase.
  void OnPurchaseFailed(const Product& p, const PurchaseFailureDescription& d) override {
    events.push_back("failed " + p.definition.id + " " + PurchaseFailureReasonName(d.reason) + " " +
                     d.message);
  }
  // Differs from the overload without a message in the same way: the recorded text shows which of
  // the two was called.
  void OnInitializeFailed(InitializationFailureReason, const std::string& message) override {
    events.push_back("init failed " + message);
  }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    events.push_back("purchased " + p.definition.id);
    purchased.push_back(p);
    return answer;
  }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
    events.push_back("failed " + p.definition.id + " " + PurchaseFailureReasonName(reason));
  }
  void OnInitialized(StoreController* c, ExtensionProvider*) override {
    controller = c;
    events.push_back("initialized");
  }
  void OnInitializeFailed(InitializationFailureReason) override { events.push_back("init failed"); }
  void OnPurchaseDeferred(const Product& p) override {
    events.push_back("deferred " + p.definition.id);
  }
};

// One run of the stand-ins on a data folder that outlives it.
class SandboxRun {
 public:
  // `holdStartWork`: as in a page, which opens the records once the first frame is drawn.
  SandboxRun(const std::string& dataDir, SandboxSettings& settings, Log& log, Clock& clock,
             Random& random, const std::string& lang = "en", bool holdStartWork = false)
      : files_(std::make_unique<LocalFileSystem>(dataDir, dataDir + "/cache", log)),
        culture_(std::make_unique<IcuCulture>(lang)),
        scene_(std::make_unique<Scene>()) {
    // Made current before anything is built on it. The destructor sets it back to null, so no run
    // leaves a pointer to its dead scene behind.
    Scene::SetCurrent(scene_.get());
    // The hold has to be in place before the store and game services are built; otherwise their
    // start work, which opens the database files, would not wait for RunHeldStartWork.
    if (holdStartWork) scene_->HoldStartWork();
    // The sheets and the leaderboard are drawn under this container, which is why the paths the
    // tests look up begin with SystemPanel.
    panel_ = scene_->CreateContainer("SystemPanel", {640, 1136});
    context_ = std::make_unique<SandboxContext>(SandboxContext{
        settings, *scene_, panel_, files_.get(), clock, log, culture_.get(), random});
    store = std::make_unique<SandboxStore>(*context_);
    games = std::make_unique<SandboxGameServices>(*context_);
  }
  // As the host ends a run: the scene first, then the services.
  ~SandboxRun() {
    // The command table is shared by the whole process, and its entries, such as "leaderboard",
    // answer from this run's services. They go before the objects they use.
    DriverCommands().clear();
    // The explicit reset is what ends the scene ahead of the services. Left to themselves, members
    // are destroyed in reverse order of declaration, which would take games and store first.
    scene_.reset();
    Scene::SetCurrent(nullptr);
  }

  // Feeds whole frames, rounding a part frame up. The 1e-4 absorbs the error of adding up floats:
  // Wait(kFrame) gives one frame and Wait(kFrame * 2) gives two, not one more. The clock is not
  // moved here; only the scene sees time pass.
  void Wait(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene_->Frame(kFrame);
  }
  void RunHeldStartWork() { scene_->RunHeldStartWork(); }
  Node* Find(const std::string& path) const { return scene_->FindPath(path); }
  std::string TextAt(const std::string& path) const {
    Node* n = Find(path);
    return n && n->text() ? n->text()->text : std::string("<none>");
  }
  // Queues the press and the release at the node's own position, then runs one frame to deliver
  // both, so the effect can be checked as soon as this returns. A missing node fails the test but
  // leaves only this method; the caller's next lines still run.
  void Tap(const std::string& path) {
    Node* n = Find(path);
    ASSERT_NE(n, nullptr) << path;
    scene_->QueuePointer({PointerPhase::Down, n->WorldPosition()});
    scene_->QueuePointer({PointerPhase::Up, n->WorldPosition()});
    scene_->Frame(kFrame);
  }
  // Registers the six packs and one product the console does not sell, and waits for the answer.
  void InitializeStore(RecordingListener& listener) {
    ConfigurationBuilder config;
    for (int i = 1; i <= 6; ++i)
      config.AddProduct("com.orbelwick.blackjack.iap.coins" + std::to_string(i),
                        ProductType::Consumable);
    config.AddProduct("com.orbelwick.blackjack.iap.gold", ProductType::Consumable);
    store->Initialize(&listener, config);
    // The extra tenth of a second also covers purchases kept from an earlier run: they reach the
    // listener within this wait, and the restart tests count them right after it.
    Wait(SandboxStore::kInitDelay + 0.1f);
  }

 private:
  std::unique_ptr<LocalFileSystem> files_;
  std::unique_ptr<IcuCulture> culture_;
  std::unique_ptr<Scene> scene_;
  Node* panel_ = nullptr;
  std::unique_ptr<SandboxContext> context_;

 public:
  // Declared after the scene so that they are destroyed after it.
  std::unique_ptr<SandboxStore> store;
  std::unique_ptr<SandboxGameServices> games;
};

class SandboxServicesTest : public ::testing::Test {
 protected:
  SandboxServicesTest() { Open(); }
  // A new run on the same folder; the old one ends first.
  void Open(const std::string& lang = "en", bool holdStartWork = false) {
    // Needed before the assignment below, which would build the new run first and then destroy the
    // old one. The old destructor would then clear the new run's driver commands and unset its
    // current scene.
    run.reset();
    run =
        std::make_unique<SandboxRun>(dir.path(), settings, log, clock, random, lang, holdStartWork);
  }
  // Settings, log and random source carry on from the old run; a setting such as "purchase" keeps
  // its value unless the test changes it.
  void Restart() { Open(); }
  // Works on the fixture's own listener, so InitializeStore(listener) must have succeeded on the
  // current run. The id must be a registered one, because WithID gives null for others and the
  // result is dereferenced.
  void Buy(const char* id) { run->store->InitiatePurchase(*listener.controller->WithID(id)); }

  // Declared before the run, so the folder is still there while the run closes its files. The
  // objects below are passed to the run by reference and must outlive it too, hence run comes
  // last.
  cardorin::testing::TempDir dir;
  SandboxSettings settings{false};
  MemoryLog log{false};
  SimClock clock{DateTime::FromCivil({2026, 1, 1, 0, 0, 0}), "UTC"};
  SeededRandom random{1};
  RecordingListener listener;
  std::unique_ptr<SandboxRun> run;
};

TEST_F(SandboxServicesTest, ServicesAndStoreComeUpAfterTheirDelays) {
  EXPECT_FALSE(run->store->ServicesInitialized());
  run->Wait(SandboxStore::kServicesDelay + kFrame);
  EXPECT_TRUE(run->store->ServicesInitialized());

  ConfigurationBuilder config;
  config.AddProduct(kPack1, ProductType::Consumable);
  run->store->Initialize(&listener, config);
  // Stops a tenth of a second short of the delay; the next wait of 0.2 carries it a tenth past.
  // Together they pin the answer to that window.
  run->Wait(SandboxStore::kInitDelay - 0.1f);
  EXPECT_TRUE(listener.events.empty());
  run->Wait(0.2f);
  EXPECT_EQ(listener.events, std::vector<std::string>{"initialized"});
  // Asking again changes nothing.
  run->store->Initialize(&listener, config);
  run->Wait(SandboxStore::kInitDelay + 0.1f);
  EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(SandboxServicesTest, PricesAreLocalizedAndUnsoldProductsAreUnavailable) {
  // The amount stays the same in both cultures while its form changes: 1.99 is "$1.99" in "en",
  // and in "de_DE" it has a decimal comma, a no-break space and the euro sign behind it.
  struct Case {
    std::string lang, pack1, pack6, currency;
  } cases[] = {
      {"en", "$1.99", "$99.99", "USD"},
      {"de_DE", "1,99\u00a0\u20ac", "99,99\u00a0\u20ac", "EUR"},
  };
  for (const Case& c : cases) {
    RecordingListener l;
    Open(c.lang);
    run->InitializeStore(l);
    ASSERT_NE(l.controller, nullptr) << c.lang;
    const Product* p1 = l.controller->WithID(kPack1);
    ASSERT_NE(p1, nullptr);
    EXPECT_TRUE(p1->availableToPurchase);
    EXPECT_EQ(p1->metadata.localizedPriceString, c.pack1) << c.lang;
    EXPECT_EQ(p1->metadata.isoCurrencyCode, c.currency);
    EXPECT_EQ(
        l.controller->WithID("com.orbelwick.blackjack.iap.coins6")->metadata.localizedPriceString,
        c.pack6);
    const Product* gold = l.controller->WithID("com.orbelwick.blackjack.iap.gold");
    ASSERT_NE(gold, nullptr);
    // A registered product the store does not sell can still be looked up, marked as unavailable.
    // An id that was not registered gives null instead.
    EXPECT_FALSE(gold->availableToPurchase);
    EXPECT_EQ(l.controller->WithID("com.other.app.coins1"), nullptr);
  }
}

TEST_F(SandboxServicesTest, AnUnavailableStoreFailsItsInitialisation) {
  // Set after the run was built and still obeyed, so the store reads this setting no earlier than
  // Initialize.
  settings.Set("store", "unavailable");
  run->InitializeStore(listener);
  EXPECT_EQ(listener.events,
            std::vector<std::string>{"init failed The sandbox store is unavailable."});
}

TEST_F(SandboxServicesTest, EachPurchaseSettingAnswersAfterTheSheetHasShown) {
  // "approve" ends with nothing held because the listener answers Complete and the wait below
  // includes the consume delay. "pending" is reported as deferred and its record stays.
  struct Case {
    std::string setting;
    std::vector<std::string> events;
    size_t held;  // purchases the store still holds once everything settled
  } cases[] = {
      {"approve", {"purchased " + std::string(kPack4)}, 0},
      {"cancel", {"failed " + std::string(kPack4) + " UserCancelled"}, 0},
      {"decline",
       {"failed " + std::string(kPack4) + " PaymentDeclined The sandbox card was declined."},
       0},
      {"pending", {"deferred " + std::string(kPack4)}, 1},
  };
  for (const Case& c : cases) {
    RecordingListener l;
    Open();
    run->InitializeStore(l);
    l.events.clear();
    settings.Set("purchase", c.setting);
    run->store->InitiatePurchase(*l.controller->WithID(kPack4));
    // One frame is enough for the sheet to be up, while the answer is still to come: the texts are
    // read and the event list must be empty.
    run->Wait(kFrame);
    EXPECT_EQ(run->TextAt("SystemPanel/Store Sheet/Panel/Product Title"), "Stack of Coins");
    EXPECT_EQ(run->TextAt("SystemPanel/Store Sheet/Panel/Product Price"), "$19.99");
    EXPECT_EQ(run->TextAt("SystemPanel/Store Sheet/Panel/Buy/Buy Label"), "Buy");
    EXPECT_EQ(run->TextAt("SystemPanel/Store Sheet/Panel/Cancel/Cancel Label"), "Cancel");
    EXPECT_TRUE(l.events.empty()) << c.setting;
    // Covers the answer and then the consumption, so the records are read after both have settled.
    run->Wait(SandboxStore::kAnswerDelay + SandboxStore::kConsumeDelay + 0.1f);
    EXPECT_EQ(l.events, c.events) << c.setting;
    EXPECT_EQ(run->Find("SystemPanel/Store Sheet"), nullptr) << c.setting;
    const auto held = nlohmann::json::parse(run->store->RecordsJson())["purchases"];
    EXPECT_EQ(held.size(), c.held) << c.setting;
  }
}

TEST_F(SandboxServicesTest, AskingSheetWaitsForThePlayer) {
  run->InitializeStore(listener);
  listener.events.clear();
  settings.Set("purchase", "ask");
  Buy(kPack1);
  // Ten seconds, far more frames than the tests need for a sheet that answers by itself, to show
  // that "ask" does not time out in that span.
  run->Wait(10);
  EXPECT_TRUE(listener.events.empty());
  // A second purchase while the sheet is up is refused before the store returns.
  Buy(kPack4);
  EXPECT_EQ(listener.events,
            std::vector<std::string>{"failed " + std::string(kPack4) + " ExistingPurchasePending"});
  run->Tap("SystemPanel/Store Sheet/Panel/Buy");
  // Checked straight after the tap's single frame: a tapped answer does not wait for kAnswerDelay.
  EXPECT_EQ(listener.events.back(), "purchased " + std::string(kPack1));
  EXPECT_FALSE(listener.purchased.back().transactionID.empty());

  // The sheet is free again once the first purchase is answered, so the same pack can be asked for
  // at once and, this time, cancelled.
  Buy(kPack1);
  run->Wait(kFrame);
  run->Tap("SystemPanel/Store Sheet/Panel/Cancel");
  EXPECT_EQ(listener.events.back(), "failed " + std::string(kPack1) + " UserCancelled");
}

TEST_F(SandboxServicesTest, PurchaseBeforeInitialisationAndUnsoldProductsFail) {
  // Built by hand because there is no controller yet to supply one; the id is all that is filled
  // in.
  Product p;
  p.definition.id = kPack1;
  run->store->InitiatePurchase(p);
  run->Wait(kFrame * 2);
  ASSERT_EQ(listener.events.size(), 0u);  // no listener yet: nothing to tell
  run->InitializeStore(listener);
  run->store->InitiatePurchase(*listener.controller->WithID("com.orbelwick.blackjack.iap.gold"));
  // Two frames suffice: an unsold product is refused without a sheet or its delay.
  run->Wait(kFrame * 2);
  EXPECT_EQ(listener.events.back(), "failed com.orbelwick.blackjack.iap.gold ProductUnavailable");
}

TEST_F(SandboxServicesTest, AnUnconsumedPurchaseIsDeliveredAgainAtTheNextStartOnly) {
  run->InitializeStore(listener);
  Buy(kPack1);
  // Stops two frames after the answer, before the consume delay has run out. A longer wait here
  // would let the purchase be consumed and leave nothing to deliver again.
  run->Wait(SandboxStore::kAnswerDelay + kFrame * 2);
  ASSERT_EQ(listener.purchased.size(), 1u);
  const std::string txn = listener.purchased[0].transactionID;

  // Killed before the store heard of the consumption: delivered again, same transaction.
  Restart();
  RecordingListener second;
  run->InitializeStore(second);
  ASSERT_EQ(second.purchased.size(), 1u);
  EXPECT_EQ(second.purchased[0].transactionID, txn);
  EXPECT_EQ(second.purchased[0].definition.id, kPack1);
  // The second listener also answered Complete, so waiting out the consume delay in this run is
  // what removes the record.
  run->Wait(SandboxStore::kConsumeDelay + 0.1f);

  // Consumed now: the next start delivers nothing.
  Restart();
  RecordingListener third;
  run->InitializeStore(third);
  EXPECT_TRUE(third.purchased.empty());
}

TEST_F(SandboxServicesTest, APendingAnswerKeepsThePurchaseUntilTheGameConfirmsIt) {
  run->InitializeStore(listener);
  listener.answer = PurchaseProcessingResult::Pending;
  Buy(kPack1);
  // Long enough for a Complete answer to have been consumed. The record that is still there shows
  // that the Pending answer held it back.
  run->Wait(SandboxStore::kAnswerDelay + SandboxStore::kConsumeDelay + 0.2f);
  ASSERT_EQ(listener.purchased.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(run->store->RecordsJson())["purchases"].size(), 1u);
  run->store->ConfirmPendingPurchase(listener.purchased[0]);
  run->Wait(SandboxStore::kConsumeDelay + 0.1f);
  EXPECT_EQ(nlohmann::json::parse(run->store->RecordsJson())["purchases"].size(), 0u);
}

TEST_F(SandboxServicesTest, DeferredPaymentClearsAtTheNextStart) {
  run->InitializeStore(listener);
  settings.Set("purchase", "pending");
  Buy(kPack4);
  run->Wait(5);
  EXPECT_TRUE(listener.purchased.empty());
  // The "purchase" setting still says "pending" in the new run; the kept payment is delivered all
  // the same.
  Restart();
  RecordingListener next;
  run->InitializeStore(next);
  ASSERT_EQ(next.purchased.size(), 1u);
  EXPECT_EQ(next.purchased[0].definition.id, kPack4);
}

TEST_F(SandboxServicesTest, DeferredPaymentsClearWhileRunningOneByOneOrAll) {
  run->InitializeStore(listener);
  settings.Set("purchase", "pending");
  // The same pack is bought twice on purpose. Deferred purchases neither block the next one nor
  // merge by product, so three records are held, each with its own transaction.
  for (const char* id : {kPack1, kPack4, kPack1}) {
    Buy(id);
    run->Wait(SandboxStore::kAnswerDelay + kFrame * 2);
  }
  const auto held = nlohmann::json::parse(run->store->RecordsJson())["purchases"];
  ASSERT_EQ(held.size(), 3u);
  // Records come in the order of buying, so index 1 is the kPack4 purchase, as the product id
  // checked below confirms.
  const std::string second = held[1]["transaction"];
  // Returns the transactions it cleared and tells the listener before returning; no frame runs
  // between this call and the checks. Without an argument it clears the rest, here two of the
  // three.
  EXPECT_EQ(run->store->ClearDeferred(second), std::vector<std::string>{second});
  ASSERT_EQ(listener.purchased.size(), 1u);
  EXPECT_EQ(listener.purchased[0].transactionID, second);
  EXPECT_EQ(listener.purchased[0].definition.id, kPack4);
  EXPECT_TRUE(run->store->ClearDeferred(second).empty());  // cleared already
  EXPECT_EQ(run->store->ClearDeferred().size(), 2u);
  EXPECT_EQ(listener.purchased.size(), 3u);
  run->Wait(SandboxStore::kConsumeDelay + 0.1f);
  EXPECT_EQ(nlohmann::json::parse(run->store->RecordsJson())["purchases"].size(), 0u);
}

TEST_F(SandboxServicesTest, RedeemedPurchasesReachTheListener) {
  // Redeemed before any listener exists: the purchase is kept and delivered by the initialization.
  // Its product is not among those InitializeStore registers, yet it arrives.
  const std::string early = run->store->Redeem("com.orbelwick.blackjack.iap.coins9");
  run->InitializeStore(listener);
  ASSERT_EQ(listener.purchased.size(), 1u);
  EXPECT_EQ(listener.purchased[0].transactionID, early);
  EXPECT_EQ(listener.purchased[0].definition.id, "com.orbelwick.blackjack.iap.coins9");
  run->store->Redeem(kPack1);
  run->Wait(kFrame * 2);
  EXPECT_EQ(listener.purchased.size(), 2u);
  EXPECT_NE(listener.purchased[1].transactionID, early);
}

TEST_F(SandboxServicesTest, ADamagedStoreFileIsKeptAsideAndStartedAfresh) {
  // The database has to be closed before its files are removed and overwritten.
  run.reset();
  // The file's pages live in its log until a checkpoint: the damage takes the log too.
  std::filesystem::remove(dir / "sandbox_store.db-wal");
  std::filesystem::remove(dir / "sandbox_store.db-shm");
  cardorin::testing::WriteFile(dir / "sandbox_store.db", std::vector<uint8_t>(4096, 'x'));
  Open();
  run->InitializeStore(listener);
  Buy(kPack1);
  run->Wait(SandboxStore::kAnswerDelay + kFrame * 2);
  EXPECT_EQ(listener.purchased.size(), 1u);
  // The damaged bytes must survive unchanged under the new name, while the purchase above shows
  // that a fresh database has taken the old one's place.
  EXPECT_EQ(cardorin::testing::ReadFile(dir / "sandbox_store.db.corrupt"),
            std::vector<uint8_t>(4096, 'x'));
  bool logged = false;
  for (const std::string& line : log.Lines())
    logged = logged || line.find("sandbox_store.db could not be used") != std::string::npos;
  EXPECT_TRUE(logged);
}

// ---- Game services ----

struct SignIn {
  // Empty until the callback runs, which lets a test tell "not answered yet" from every answer.
  std::optional<SignInStatus> status;
  // The callback points back at this object, so the SignIn must stay in place, neither moved nor
  // destroyed, until the answer has come.
  std::function<void(SignInStatus)> Callback() {
    return [this](SignInStatus s) { status = s; };
  }
};

TEST_F(SandboxServicesTest, SignInPromptsOnceAndIsRememberedAcrossRuns) {
  SignIn silent;
  run->games->Authenticate(SignInInteractivity::NoPrompt, silent.Callback());
  run->Wait(SandboxGameServices::kSilentDelay + 0.1f);
  // The folder is new and no player is remembered, so an attempt that may not prompt reports that
  // a prompt is needed.
  EXPECT_EQ(silent.status, SignInStatus::UiSignInRequired);
  EXPECT_FALSE(run->games->IsAuthenticated());

  settings.Set("signin", "ask");
  SignIn prompt;
  run->games->Authenticate(SignInInteractivity::CanPromptAlways, prompt.Callback());
  run->Wait(5);
  EXPECT_FALSE(prompt.status);
  EXPECT_EQ(run->TextAt("SystemPanel/Sign-In Sheet/Panel/Sign In/Sign In Label"), "Sign In");
  run->Tap("SystemPanel/Sign-In Sheet/Panel/Sign In");
  EXPECT_EQ(prompt.status, SignInStatus::Success);
  EXPECT_TRUE(run->games->IsAuthenticated());

  Restart();
  // Being remembered does not sign the player in by itself. The new run has to call Authenticate,
  // which then succeeds without a prompt even though "signin" is still "ask".
  EXPECT_FALSE(run->games->IsAuthenticated());
  SignIn again;
  run->games->Authenticate(SignInInteractivity::NoPrompt, again.Callback());
  run->Wait(SandboxGameServices::kSilentDelay + 0.1f);
  EXPECT_EQ(again.status, SignInStatus::Success);
  EXPECT_TRUE(run->games->IsAuthenticated());
}

TEST_F(SandboxServicesTest, RecordsHeldForTheFirstFrameOpenAfterItOrAtTheirFirstUse) {
  // The fixture's constructor has already opened a run here and created the databases. They are
  // removed so that their absence below means something.
  run.reset();
  std::filesystem::remove_all(dir.path());
  Open("en", true);
  run->Wait(kFrame);
  EXPECT_FALSE(std::filesystem::exists(dir / "sandbox_store.db")) << "opened before the frame";
  run->RunHeldStartWork();
  EXPECT_TRUE(std::filesystem::exists(dir / "sandbox_store.db"));
  EXPECT_TRUE(std::filesystem::exists(dir / "sandbox_games.db"));
  settings.Set("signin", "ok");
  SignIn prompt;
  run->games->Authenticate(SignInInteractivity::CanPromptAlways, prompt.Callback());
  // The frames spent starting the store and buying also carry the sign-in to its answer. The last
  // wait stops before consumption, leaving a purchase for the next run to deliver.
  run->InitializeStore(listener);
  Buy(kPack1);
  run->Wait(SandboxStore::kAnswerDelay + kFrame * 2);
  ASSERT_EQ(listener.purchased.size(), 1u);
  ASSERT_EQ(prompt.status, SignInStatus::Success);

  // Used before the first frame: the player is remembered, and the unconsumed purchase comes
  // again under its transaction.
  Open("en", true);
  SignIn silent;
  run->games->Authenticate(SignInInteractivity::NoPrompt, silent.Callback());
  RecordingListener second;
  run->InitializeStore(second);
  EXPECT_EQ(silent.status, SignInStatus::Success);
  ASSERT_EQ(second.purchased.size(), 1u);
  EXPECT_EQ(second.purchased[0].transactionID, listener.purchased[0].transactionID);
  // The held work still runs here, after the records are already open.
  run->RunHeldStartWork();
}

TEST_F(SandboxServicesTest, SignInAnswersBySetting) {
  struct Case {
    std::string setting;
    SignInStatus status;
  } cases[] = {{"ok", SignInStatus::Success}, {"cancel", SignInStatus::Canceled}};
  for (const Case& c : cases) {
    // Closes the run and removes its record, so the player signed in by the "ok" case is not
    // remembered when "cancel" is tried.
    run.reset();
    std::filesystem::remove(dir / "sandbox_games.db");
    Open();
    settings.Set("signin", c.setting);
    SignIn s;
    run->games->Authenticate(SignInInteractivity::CanPromptAlways, s.Callback());
    run->Wait(kFrame);
    EXPECT_NE(run->Find("SystemPanel/Sign-In Sheet"), nullptr);
    run->Wait(SandboxGameServices::kAnswerDelay + 0.1f);
    EXPECT_EQ(s.status, c.status) << c.setting;
    EXPECT_EQ(run->games->IsAuthenticated(), c.status == SignInStatus::Success);
    EXPECT_EQ(run->Find("SystemPanel/Sign-In Sheet"), nullptr);
  }
}

TEST_F(SandboxServicesTest, ScoresNeedASignedInPlayerAndKeepTheBest) {
  std::vector<bool> taken;
  auto record = [&taken](bool ok) { taken.push_back(ok); };
  // Nobody is signed in yet, so this report is answered with false and stores nothing; it is the
  // first entry in the list checked below.
  run->games->ReportScore(5, "board", record);
  run->Wait(kFrame * 2);
  SignIn s;
  run->games->Authenticate(SignInInteractivity::CanPromptAlways, s.Callback());
  run->Wait(SandboxGameServices::kAnswerDelay + 0.1f);
  run->games->ReportScore(115000000, "board", record);
  // Lower than the score before it: the report is still accepted with true, but the stored best
  // stays at 115000000.
  run->games->ReportScore(90000000, "board", record);
  run->Wait(kFrame * 2);
  EXPECT_EQ(taken, (std::vector<bool>{false, true, true}));

  Restart();
  // Read without signing in again: the scores come from the records on disk.
  const auto scores = run->games->Scores();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].score, 115000000);
  run->games->ShowLeaderboardUI("board");
  // Scores are kept in millionths of a coin, so 115000000 reads as 115.00. The screen is already
  // drawn when ShowLeaderboardUI returns, and it closes by itself after kLeaderboardShown.
  EXPECT_EQ(run->TextAt("SystemPanel/Leaderboard Screen/Panel/Score 1/Score"), "115.00 coins");
  EXPECT_EQ(run->TextAt("SystemPanel/Leaderboard Screen/Panel/Score 1/Player"),
            "1. Sandbox Player");
  run->Wait(SandboxGameServices::kLeaderboardShown + 0.1f);
  EXPECT_EQ(run->Find("SystemPanel/Leaderboard Screen"), nullptr);

  // The driver command gives the raw stored number, not the formatted text. Since a run's end
  // clears the table, this entry belongs to the restarted run.
  const auto answer = nlohmann::json::parse(DriverCommands().at("leaderboard")(""));
  EXPECT_EQ(answer["scores"][0]["score"], 115000000);
  EXPECT_EQ(answer["scores"][0]["leaderboard"], "board");
}

TEST(SandboxGameServicesText, ScoresShowAsCoins) {
  // The value is divided by a million and rounded to two decimals: 1234567890000 becomes
  // 1,234,567.89, and 5000, half a hundredth, rounds up to 0.01. The caller passes the separators,
  // so no culture is needed here.
  struct Case {
    int64_t millionths;
    std::string group, decimal, text;
  } cases[] = {
      {0, ",", ".", "0.00 coins"},
      {115000000, ",", ".", "115.00 coins"},
      {1234567890000, ",", ".", "1,234,567.89 coins"},
      {1234567890000, ".", ",", "1.234.567,89 coins"},
      {5000, ",", ".", "0.01 coins"},
      {-25000000, ",", ".", "-25.00 coins"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SandboxGameServices::CoinsText(c.millionths, c.group, c.decimal), c.text);
}

}  // namespace
