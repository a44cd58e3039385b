#pragma once
// The in-app store's test mode: a console catalogue of coin packs priced in the culture's
// currency, an initialisation that completes a moment after it is asked for, a purchase sheet
// over the game, and answers chosen by the sandbox settings ("store", "purchase").
//
// Every approved purchase is written to SQLite before the game hears of it and stays there
// until the game has confirmed it and the store has consumed it (a short round trip later), so
// a purchase the game never confirmed is delivered again after the next start. A "pending"
// purchase is deferred: the game hears so at once, and the purchase is delivered when its
// payment clears, at the next start of the store or when the driver's `approve` says so.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PurchaseService.h"
#include "SandboxDatabase.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
struct SandboxContext;

class SandboxStore : public PurchaseService,
                     public StoreController,
                     public ExtensionProvider,
                     public AppleExtensions {
 public:
  static constexpr float kServicesDelay = 0.25f;  // the phone's common services come up
  static constexpr float kInitDelay = 1.0f;       // the store answers its initialisation
  static constexpr float kAnswerDelay = 0.6f;     // a sheet that answers by itself shows this long
  static constexpr float kConsumeDelay = 0.5f;    // a confirmed purchase is consumed

  explicit SandboxStore(const SandboxContext& context);
  ~SandboxStore() override;

  // PurchaseService
  bool ServicesInitialized() const override { return servicesUp_; }
  void Initialize(StoreListener* listener, const ConfigurationBuilder& configuration) override;
  void RemoveListener(StoreListener* listener) override;

  // StoreController
  const Product* WithID(const std::string& id) const override;
  std::vector<Product> All() const override { return Priced(); }
  void InitiatePurchase(const Product& product) override;
  void ConfirmPendingPurchase(const Product& product) override;

  // ExtensionProvider, AppleExtensions
  AppleExtensions* Apple() override;
  void RestoreTransactions(
      std::function<void(bool success, const std::string& message)> completion) override;

  // A purchase of `productId` made outside the game (a redeemed code, another device): the store
  // records it and delivers it like any completed purchase. The new transaction id.
  std::string Redeem(const std::string& productId);
  // The deferred payments clear (all, or the one of that transaction) and their purchases are
  // delivered, at once when the store is up, else at its initialisation. Their transaction ids.
  std::vector<std::string> ClearDeferred(const std::string& transactionId = "");
  // The purchases the store still holds, as the driver's JSON.
  std::string RecordsJson();

 private:
  struct Record {
    int64_t row;
    std::string productId;
    std::string state;  // "approved" or "deferred"
  };

  void FinishInitialize();
  void ShowSheet(const Product& product);
  void Answer(const std::string& productId, const std::string& how);
  // Records the purchase; false (and the listener told of the failure) when it cannot.
  bool Approve(const std::string& productId, const std::string& state);
  void Deliver(const Record& record);
  void Consume(const std::string& transactionId);
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  std::vector<Record> Records();
  std::string TransactionId(int64_t row);
  // The account's id, read from the records (made and stored on the first run).
  const std::string& Account();
  Product ProductFor(const std::string& id) const;
  // The products with their price texts, written the first time they are asked for (the
  // culture's currency forms may have a library to load).
  const std::vector<Product>& Priced() const;
  void RegisterDriverCommands();

  const SandboxContext& context_;
  SandboxDatabase db_;
  std::string account_;  // makes transaction ids unique across databases
  Ref<Node> owner_;      // the store's own node: its delayed answers run there
  Ref<Node> sheet_;
  bool servicesUp_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  StoreListener* listener_ = nullptr;
  std::vector<ProductDefinition> registered_;
  mutable std::vector<Product> products_;
  mutable bool priced_ = false;
  std::set<std::string> delivered_;  // handed to the game this run, not yet consumed
};

}  // namespace cardorin
