/*
 * Keeps one purchase in progress at a time and records store transactions as granted so that a
 * repeated delivery is not credited twice. A non-empty purchaseCallback_ is the mark of a purchase
 * in progress: PurchaseProduct sets it, and ProcessPurchase or EndPurchase clears it before
 * calling it. Completed orders without such a callback go to the default one given at
 * initialisation. The granted list lives in one preference string of ids joined by '|', which
 * WasGranted reads and GrantedWith extends.
 */
#include "CoinStore.h"

#include "Sdk.h"
#include "cardorin/Log.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {
namespace {

void Info(const std::string& message) {
  GetPlatform().log().Info(message);
}

// "A|B" gives A and B. A trailing separator adds no entry, and an empty text gives an empty list.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    out.push_back(text.substr(start, bar - start));
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

}  // namespace

void CoinStore::InitializePurchasing(const std::vector<std::string>& ids,
                                     ResultCallback defaultCallback) {
  if (IsInitialized()) return;
  ConfigurationBuilder builder;
  ids_.clear();
  for (const std::string& id : ids) {
    ids_.push_back(id);
    builder.AddProduct(id, ProductType::Consumable, {{"GooglePlay", id}, {"AppleAppStore", id}});
  }
  // Set before the store is started, because orders left from an earlier run may be delivered
  // without any purchase in progress.
  defaultCallback_ = std::move(defaultCallback);
  GetSdk().purchases().Initialize(this, builder);
}

const Product* CoinStore::LoadProduct(const std::string& productId) const {
  if (!IsInitialized()) return nullptr;
  const Product* product = controller_->WithID(productId);
  return product && product->availableToPurchase ? product : nullptr;
}

void CoinStore::PurchaseProduct(const std::string& productId, ResultCallback callback) {
  // Captures the callback by reference, so it may be used only until the callback is moved into
  // purchaseCallback_.
  auto report = [&callback](PurchaseResult result, const std::string& message) {
    if (callback) callback(result, message);
  };
  if (purchaseCallback_)
    return report(PurchaseResult::AlreadyInProgress, "Purchasing already on process.");
  if (!IsInitialized())
    return report(PurchaseResult::NotInitialized, "Purchase Failed. Not initialized.");
  const Product* product = controller_->WithID(productId);
  if (!product || !product->availableToPurchase)
    return report(PurchaseResult::Unavailable, "Product is not available for purchase.");
  // Pending before the store is asked: a store may refuse at once, and that answer must find it.
  purchaseCallback_ = std::move(callback);
  controller_->InitiatePurchase(*product);
}

void CoinStore::RestorePurchases() {
  if (!IsInitialized() || GetPlatform().runtime != RuntimePlatform::IPhone) return;
  if (AppleExtensions* apple = extensions_->Apple())
    apple->RestoreTransactions([](bool, const std::string&) {});
}

// Both pointers together make IsInitialized true; until then look-ups return null and purchases
// are refused.
void CoinStore::OnInitialized(StoreController* controller, ExtensionProvider* extensions) {
  controller_ = controller;
  extensions_ = extensions;
}

// Nothing is stored on failure, so the store stays uninitialised and InitializePurchasing may be
// called again.
void CoinStore::OnInitializeFailed(InitializationFailureReason) {}
void CoinStore::OnInitializeFailed(InitializationFailureReason, const std::string&) {}

PurchaseProcessingResult CoinStore::ProcessPurchase(const Product& purchased) {
  const std::string& txn = purchased.transactionID;
  if (WasGranted(txn)) {
    // Delivered again because the store never heard of its consumption: consume, grant nothing.
    Info("Purchase " + txn + " of " + purchased.definition.id +
         " was granted before; it is consumed without crediting again.");
    return PurchaseProcessingResult::Complete;
  }
  ResultCallback callback = purchaseCallback_ ? purchaseCallback_ : defaultCallback_;
  // Cleared before the callback runs, so the callback can start the next purchase.
  purchaseCallback_ = nullptr;
  // Opens the window in which GrantKeys returns the record for this transaction, letting the
  // callback save it together with the credit. It closes again right after the call.
  delivering_ = txn;
  if (callback) callback(PurchaseResult::Completed, purchased.definition.id);
  delivering_.clear();
  // A callback that credited the pack recorded the grant with it; anything else is recorded here.
  if (!WasGranted(txn)) RememberGranted(txn);
  return PurchaseProcessingResult::Complete;
}

void CoinStore::OnPurchaseFailed(const Product&, PurchaseFailureReason reason) {
  Fail(PurchaseFailureReasonName(reason));
}

void CoinStore::OnPurchaseFailed(const Product&, const PurchaseFailureDescription& description) {
  Fail(description.message);
}

void CoinStore::OnPurchaseDeferred(const Product&) {
  // The order stands with the store; the purchase in progress ends here so the shop goes on.
  EndPurchase(PurchaseResult::Pending, "Purchase is waiting for approval.");
}

void CoinStore::Fail(const std::string& reason) {
  EndPurchase(PurchaseResult::Failed, "Purchase: FAIL. " + reason);
}

// Failed and deferred orders both end here, so that the callback hears a single answer and the
// next purchase is no longer refused as already in progress.
void CoinStore::EndPurchase(PurchaseResult result, const std::string& message) {
  // An answer for a purchase that is not in progress is dropped.
  if (!purchaseCallback_) return;
  ResultCallback callback = std::move(purchaseCallback_);
  purchaseCallback_ = nullptr;
  callback(result, message);
}

bool CoinStore::WasGranted(const std::string& transactionId) const {
  // Without an id, deliveries cannot be told apart, so none counts as granted before.
  if (transactionId.empty()) return false;
  // Whole entries are compared, not a substring of the text: "12" does not match a stored "123".
  for (const std::string& t : Split(GetPlatform().prefs().GetString(kGrantedKey, "")))
    if (t == transactionId) return true;
  return false;
}

Wallet::Keys CoinStore::GrantKeys() const {
  const std::optional<std::string> granted = GrantedWith(delivering_);
  // Outside a delivery delivering_ is empty, GrantedWith returns nullopt and the caller gets no
  // keys.
  if (!granted) return {};
  return {{kGrantedKey, *granted}};
}

void CoinStore::RememberGranted(const std::string& transactionId) {
  if (const std::optional<std::string> granted = GrantedWith(transactionId))
    GetPlatform().prefs().SetString(kGrantedKey, *granted);
}

std::optional<std::string> CoinStore::GrantedWith(const std::string& transactionId) const {
  if (transactionId.empty()) return std::nullopt;
  // An id containing the separator would be read back as two entries and never match, so it is not
  // stored.
  if (transactionId.find('|') != std::string::npos) {
    Info("Purchase " + transactionId + " has an id that cannot be remembered as granted.");
    return std::nullopt;
  }
  std::vector<std::string> granted = Split(GetPlatform().prefs().GetString(kGrantedKey, ""));
  granted.push_back(transactionId);
  // The newest 64 are kept: with 64 stored, adding one makes 65 and the oldest is dropped. A
  // transaction pushed out this way is no longer recognised if it is delivered again.
  if (granted.size() > kGrantedKept)
    granted.erase(granted.begin(), granted.end() - static_cast<std::ptrdiff_t>(kGrantedKept));
  std::string text;
  for (const std::string& t : granted) text += (text.empty() ? "" : "|") + t;
  return text;
}

void CoinStore::OnDestroy() {
  // The purchase service was handed a plain pointer to this object, so it must let go before the
  // object is gone.
  GetSdk().purchases().RemoveListener(this);
}

}  // namespace cardorin
