/*
 * Simulates an in-app store on a small SQLite database, with a purchase sheet over the game and
 * answers taken from the sandbox settings. A purchase runs from InitiatePurchase through ShowSheet
 * and Answer to Approve, which writes a row before Deliver hands it to the listener. A Complete
 * result, or a later ConfirmPendingPurchase, leads to Consume, which deletes the row. Redeemed and
 * cleared purchases join that path at Deliver. Rows outlive the run, while delivered_ remembers
 * only what this run has handed over. Nothing is sold or delivered until FinishInitialize has
 * succeeded.
 */
#include "SandboxStore.h"

#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "SandboxDelay.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "SandboxSheet.h"
#include "cardorin/Culture.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

constexpr const char* kFile = "sandbox_store.db";
// AUTOINCREMENT keeps SQLite from reusing the number of a deleted row. Transaction ids end in that
// number, so a consumed purchase's id does not come back for a new one.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS account (id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS purchases (row INTEGER PRIMARY KEY AUTOINCREMENT,"
    " product TEXT NOT NULL, state TEXT NOT NULL);";

// What the store's console sells: identifier, title, price in the account's currency.
struct CatalogueEntry {
  const char* id;
  const char* title;
  double price;
};
constexpr CatalogueEntry kCatalogue[] = {
    {"com.orbelwick.blackjack.iap.coins1", "Handful of Coins", 1.99},
    {"com.orbelwick.blackjack.iap.coins2", "Pouch of Coins", 4.99},
    {"com.orbelwick.blackjack.iap.coins3", "Bag of Coins", 9.99},
    {"com.orbelwick.blackjack.iap.coins4", "Stack of Coins", 19.99},
    {"com.orbelwick.blackjack.iap.coins5", "Chest of Coins", 49.99},
    {"com.orbelwick.blackjack.iap.coins6", "Vault of Coins", 99.99},
};

// Matches the whole identifier, case included. The pointer leads into the static table and stays
// valid; null means the product is not sold here.
const CatalogueEntry* FindInCatalogue(const std::string& id) {
  for (const CatalogueEntry& e : kCatalogue)
    if (id == e.id) return &e;
  return nullptr;
}

// Sixteen hexadecimal digits, each drawn from the random device, give a 64-bit id.
std::string RandomAccountId() {
  std::random_device device;
  std::uniform_int_distribution<uint32_t> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

}  // namespace

SandboxStore::SandboxStore(const SandboxContext& context) : context_(context) {
  // The records and the account wait for their first use, or for the first frame to be drawn.
  db_.OpenWhenUsed(context.files, kFile, kSchema, context.log);
  context.scene.AfterFirstFrame([this] { Account(); });
  // The node has no size and only carries the store's timers, such as the one that raises
  // servicesUp_.
  Node* owner = Node::Create("Store Service");
  owner->size = {0, 0};
  owner->SetParent(context.systemPanel);
  owner_ = owner;
  RunLater(owner, kServicesDelay, [this] { servicesUp_ = true; });
  RegisterDriverCommands();
}

SandboxStore::~SandboxStore() = default;

// Looks in memory first, then in the database, and only then makes a new id. TransactionId depends
// on it, so a changed id would change the transaction ids of purchases already stored.
const std::string& SandboxStore::Account() {
  if (!account_.empty()) return account_;
  const auto rows = db_.Query("SELECT id FROM account LIMIT 1");
  if (!rows.empty() && !rows.front().front().text.empty()) {
    account_ = rows.front().front().text;
  } else {
    account_ = RandomAccountId();
    db_.Exec("INSERT INTO account (id) VALUES (?1)", {account_});
  }
  return account_;
}

void SandboxStore::Initialize(StoreListener* listener, const ConfigurationBuilder& configuration) {
  // The listener is replaced even when the call goes no further, so a repeated call redirects
  // later answers. Its configuration is then not read.
  listener_ = listener;
  if (initializing_ || initialized_) return;
  initializing_ = true;
  registered_ = configuration.products();
  RunLater(owner_.get(), kInitDelay, [this] { FinishInitialize(); });
}

void SandboxStore::RemoveListener(StoreListener* listener) {
  // Compares first, so an old listener that signs off late does not silence the one that replaced
  // it.
  if (listener_ == listener) listener_ = nullptr;
}

void SandboxStore::FinishInitialize() {
  // Cleared before the outcome is known, so that after an unavailable store a later Initialize can
  // try again. Once initialized_ is set, this method does not run again.
  initializing_ = false;
  if (context_.settings.Is("store", "unavailable")) {
    if (listener_)
      listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                    "The sandbox store is unavailable.");
    return;
  }
  const std::string currency = context_.culture ? context_.culture->CurrencyCode() : "USD";
  // Every registered product gets an entry, but one missing from the catalogue keeps only its
  // definition and gets no title, price or currency.
  for (const ProductDefinition& d : registered_) {
    Product p;
    p.definition = d;
    if (const CatalogueEntry* e = FindInCatalogue(d.id)) {
      p.availableToPurchase = true;
      p.metadata.localizedTitle = e->title;
      p.metadata.localizedPrice = e->price;
      p.metadata.isoCurrencyCode = currency;
    }
    products_.push_back(std::move(p));
  }
  // Priced may already have run on the empty list and set the flag; without this reset the new
  // products would never get their price texts.
  priced_ = false;
  initialized_ = true;
  // The listener receives the controller before any purchase arrives, so it can already call
  // ConfirmPendingPurchase while handling one.
  if (listener_) listener_->OnInitialized(this, this);
  // Payments that were waiting have cleared; everything unconsumed is delivered again.
  db_.Exec("UPDATE purchases SET state = 'approved' WHERE state = 'deferred'");
  // Records returns a copy in row order, so the oldest purchase is delivered first and the
  // listener's reactions cannot disturb the loop.
  for (const Record& r : Records()) Deliver(r);
}

// Fills in the price texts on the first call after initialisation, which is why products_ and
// priced_ are mutable. Products that are not for sale keep their text as it was.
const std::vector<Product>& SandboxStore::Priced() const {
  if (priced_) return products_;
  priced_ = true;
  for (Product& p : products_) {
    if (!p.availableToPurchase) continue;
    const double price = p.metadata.localizedPrice;
    const std::string& currency = p.metadata.isoCurrencyCode;
    p.metadata.localizedPriceString = context_.culture
                                          ? context_.culture->FormatCurrency(price, currency)
                                          : "$" + std::to_string(price);
  }
  return products_;
}

// The pointer leads into products_, which is filled once by FinishInitialize and not resized
// afterwards. Before that the list is empty and the result is null.
const Product* SandboxStore::WithID(const std::string& id) const {
  for (const Product& p : Priced())
    if (p.definition.id == id) return &p;
  return nullptr;
}

// Returns a copy, so Deliver can set a transaction id without touching the list. A stored purchase
// may name a product that is not registered in this run; it then gets a bare product carrying just
// the identifier.
Product SandboxStore::ProductFor(const std::string& id) const {
  if (const Product* p = WithID(id)) return *p;
  Product unknown;
  unknown.definition.id = id;
  return unknown;
}

void SandboxStore::InitiatePurchase(const Product& product) {
  const std::string id = product.definition.id;
  if (!initialized_) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
  // An open sheet counts as a purchase in progress, so there is one sheet at a time.
  if (sheet_) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
  // The store's own entry is looked up, so the caller's title, price and availability have no
  // influence on the sale.
  const Product* own = WithID(id);
  if (!own || !own->availableToPurchase) return Fail(id, PurchaseFailureReason::ProductUnavailable);
  ShowSheet(*own);
}

void SandboxStore::ShowSheet(const Product& product) {
  const std::string id = product.definition.id;
  Node* panel = sheet::Open(context_.systemPanel, "Store Sheet", {520, 400});
  // The panel's parent is kept, so destroying it in Answer takes the panel and its buttons along.
  sheet_ = panel->parent();
  sheet::Label(panel, "Store Name", "Sandbox Store", 26, {0, 160}, {480, 40},
               {0.35f, 0.35f, 0.4f, 1});
  sheet::Label(panel, "Product Title", product.metadata.localizedTitle, 40, {0, 90}, {480, 60});
  sheet::Label(panel, "Product Price", product.metadata.localizedPriceString, 36, {0, 20},
               {480, 60});
  sheet::Button(panel, "Buy", "Buy", {110, -120}, {200, 80}, {0.1f, 0.55f, 0.25f, 1},
                [this, id] { Answer(id, "approve"); });
  sheet::Button(panel, "Cancel", "Cancel", {-110, -120}, {200, 80}, {0.45f, 0.45f, 0.5f, 1},
                [this, id] { Answer(id, "cancel"); });
  // With "ask" no timer is started and the sheet waits for a button. Otherwise the setting is read
  // again when the timer fires, so a change made in the meantime counts.
  if (context_.settings.Is("purchase", "ask")) return;
  RunLater(sheet_.get(), kAnswerDelay, [this, id] {
    const std::string how = context_.settings.Get("purchase");
    if (how != "ask") Answer(id, how);  // switched to ask meanwhile: the sheet waits
  });
}

// Both the buttons and the timer end here, and the first to arrive wins. Any word other than
// "approve", "pending" or "decline" counts as a cancellation.
void SandboxStore::Answer(const std::string& productId, const std::string& how) {
  if (!sheet_) return;  // answered already
  Destroy(sheet_.get());
  // The sheet is cleared before the listener is told, so a listener that starts another purchase
  // from its callback is not refused for a pending one.
  sheet_ = nullptr;
  if (how == "approve") {
    Approve(productId, "approved");
  } else if (how == "pending") {
    // The row must be stored before the listener hears of the deferral; when storing fails,
    // Approve has already reported that and no second answer follows.
    if (Approve(productId, "deferred") && listener_) {
      listener_->OnPurchaseDeferred(ProductFor(productId));
    }
  } else if (how == "decline") {
    if (listener_)
      listener_->OnPurchaseFailed(
          ProductFor(productId),
          PurchaseFailureDescription{productId, PurchaseFailureReason::PaymentDeclined,
                                     "The sandbox card was declined."});
  } else {
    if (listener_)
      listener_->OnPurchaseFailed(ProductFor(productId), PurchaseFailureReason::UserCancelled);
  }
}

bool SandboxStore::Approve(const std::string& productId, const std::string& state) {
  // On disk before anyone hears of it: a purchase paid for is never forgotten.
  if (!db_.Exec("INSERT INTO purchases (product, state) VALUES (?1, ?2)", {productId, state})) {
    if (listener_)
      listener_->OnPurchaseFailed(ProductFor(productId), PurchaseFailureReason::Unknown);
    return false;
  }
  // A deferred purchase stops at its row, which waits for ClearDeferred or the next
  // FinishInitialize.
  if (state == "approved") Deliver({db_.LastInsertId(), productId, state});
  return true;
}

// An empty id clears every deferred purchase; a given one clears only the row with that
// transaction id. Rows whose update fails are left out of the result.
std::vector<std::string> SandboxStore::ClearDeferred(const std::string& transactionId) {
  std::vector<std::string> cleared;
  for (const Record& r : Records()) {
    const std::string txn = TransactionId(r.row);
    if (r.state != "deferred" || (!transactionId.empty() && txn != transactionId)) continue;
    if (!db_.Exec("UPDATE purchases SET state = 'approved' WHERE row = ?1", {r.row})) continue;
    cleared.push_back(txn);
    // Before initialisation the row is only marked as approved, and FinishInitialize delivers it
    // later.
    if (initialized_) Deliver({r.row, r.productId, "approved"});
  }
  return cleared;
}

void SandboxStore::Deliver(const Record& record) {
  const std::string txn = TransactionId(record.row);
  // Without a listener the transaction is not marked, so it can still be delivered later. The set
  // stops a second delivery in the same run, also while the deletion is pending.
  if (!listener_ || delivered_.count(txn)) return;
  // Marked before the listener is called, because ConfirmPendingPurchase accepts only marked
  // transactions and may be called from inside ProcessPurchase.
  delivered_.insert(txn);
  Product p = ProductFor(record.productId);
  p.transactionID = txn;
  if (listener_->ProcessPurchase(p) == PurchaseProcessingResult::Complete) Consume(txn);
}

void SandboxStore::ConfirmPendingPurchase(const Product& product) {
  if (delivered_.count(product.transactionID)) Consume(product.transactionID);
}

void SandboxStore::Consume(const std::string& transactionId) {
  // The store hears of the consumption a round trip later; a game killed before then gets
  // the purchase again at its next start.
  RunLater(owner_.get(), kConsumeDelay, [this, transactionId] {
    // The row is found by rebuilding each transaction id. Confirming twice queues two deletions,
    // and the second finds nothing to delete.
    for (const Record& r : Records())
      if (TransactionId(r.row) == transactionId)
        db_.Exec("DELETE FROM purchases WHERE row = ?1", {r.row});
    // Forgotten only after the deletion has been run; erasing it earlier would let the same row be
    // delivered twice.
    delivered_.erase(transactionId);
  });
}

// A purchase the store refuses outright is answered before InitiatePurchase returns.
void SandboxStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  if (listener_) listener_->OnPurchaseFailed(ProductFor(productId), reason);
}

AppleExtensions* SandboxStore::Apple() {
  return GetPlatform().runtime == RuntimePlatform::IPhone ? this : nullptr;
}

void SandboxStore::RestoreTransactions(
    std::function<void(bool success, const std::string& message)> completion) {
  // Consumables are never restored; the store just says it is done.
  RunLater(owner_.get(), kAnswerDelay, [completion] {
    if (completion) completion(true, "");
  });
}

std::string SandboxStore::Redeem(const std::string& productId) {
  if (!db_.Exec("INSERT INTO purchases (product, state) VALUES (?1, 'approved')", {productId}))
    throw std::runtime_error("the store could not record the purchase");
  const Record r{db_.LastInsertId(), productId, "approved"};
  // Delivery is queued so that the caller gets the transaction id before the listener hears of the
  // purchase. Before initialisation the row simply waits for FinishInitialize.
  if (initialized_) RunLater(owner_.get(), 0, [this, r] { Deliver(r); });
  return TransactionId(r.row);
}

std::vector<SandboxStore::Record> SandboxStore::Records() {
  std::vector<Record> out;
  for (const auto& row : db_.Query("SELECT row, product, state FROM purchases ORDER BY row"))
    out.push_back({row[0].integer, row[1].text, row[2].text});
  return out;
}

std::string SandboxStore::TransactionId(int64_t row) {
  // Row 7 of account "ab12" would give "sandbox.ab12.7".
  return "sandbox." + Account() + "." + std::to_string(row);
}

std::string SandboxStore::RecordsJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const Record& r : Records())
    list.push_back(
        {{"transaction", TransactionId(r.row)}, {"product", r.productId}, {"state", r.state}});
  return nlohmann::json{{"initialized", initialized_}, {"purchases", list}}.dump();
}

void SandboxStore::RegisterDriverCommands() {
  DriverCommands()["store"] = [this](const std::string&) { return RecordsJson(); };
  DriverCommands()["redeem"] = [this](const std::string& args) {
    if (args.empty()) throw std::runtime_error("redeem takes a product identifier");
    return nlohmann::json{{"transaction", Redeem(args)}}.dump();
  };
  DriverCommands()["approve"] = [this](const std::string& args) {
    const std::vector<std::string> cleared = ClearDeferred(args);
    // Naming a transaction that is not deferred is an error, whereas a call without arguments may
    // clear nothing and answers with an empty list.
    if (!args.empty() && cleared.empty()) throw std::runtime_error("no deferred purchase " + args);
    return nlohmann::json{{"approved", cleared}}.dump();
  };
}

}  // namespace cardorin
