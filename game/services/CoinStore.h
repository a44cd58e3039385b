#pragma once
// The game's one wrapper around the in-app purchase service: registers the coin packs, answers
// the shop's price look-ups, starts purchases and reports every outcome as a result and message.
//
//   Completed          the purchased product's identifier: the caller grants the pack
//   AlreadyInProgress  "Purchasing already on process."  another purchase is still pending
//   NotInitialized     "Purchase Failed. Not initialized."
//   Unavailable        "Product is not available for purchase."
//   Failed             "Purchase: FAIL. {reason or message}"  the store reports the purchase failed
//   Pending            "Purchase is waiting for approval."  the store took the order but its
//                      payment waits; the pack arrives later, as a completed purchase through
//                      the default callback
//
// A completed purchase is granted once per store transaction: the store may deliver one again
// after a start when it never heard that it was consumed, and that delivery grants nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PurchaseService.h"
#include "Wallet.h"
#include "cardorin/Component.h"

namespace cardorin {

enum class PurchaseResult {
  Completed,
  AlreadyInProgress,
  NotInitialized,
  Unavailable,
  Failed,
  Pending
};

using ResultCallback = std::function<void(PurchaseResult result, const std::string& message)>;

class CoinStore : public Component, public StoreListener {
 public:
  // The preference key holding the transactions already granted, newest last.
  static constexpr const char* kGrantedKey = "GrantedPurchases";
  static constexpr size_t kGrantedKept = 64;
  void InitializePurchasing(const std::vector<std::string>& ids, ResultCallback defaultCallback);
  bool IsInitialized() const { return controller_ && extensions_; }
  // The product when the store is up and sells it now, else null.
  const Product* LoadProduct(const std::string& productId) const;
  void PurchaseProduct(const std::string& productId, ResultCallback callback);
  void RestorePurchases();
  // While a completed purchase is being handed to its callback: the key recording it as granted,
  // for the callback to write with its credit. Empty otherwise.
  Wallet::Keys GrantKeys() const;

  // StoreListener
  void OnPurchaseFailed(const Product& product,
                        const PurchaseFailureDescription& description) override;
  void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
  PurchaseProcessingResult ProcessPurchase(const Product& purchased) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;
  void OnInitialized(StoreController* controller, ExtensionProvider* extensions) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  void OnPurchaseDeferred(const Product& product) override;

  void OnDestroy() override;

 private:
  void Fail(const std::string& reason);
  // Ends the purchase in progress with this answer to its callback.
  void EndPurchase(PurchaseResult result, const std::string& message);
  bool WasGranted(const std::string& transactionId) const;
  void RememberGranted(const std::string& transactionId);
  // The granted list with `transactionId` added; nullopt when it cannot be kept in it.
  std::optional<std::string> GrantedWith(const std::string& transactionId) const;

  StoreController* controller_ = nullptr;
  ExtensionProvider* extensions_ = nullptr;
  ResultCallback purchaseCallback_;
  ResultCallback defaultCallback_;
  std::vector<std::string> ids_;
  std::string delivering_;  // the transaction handed to a callback right now
};

}  // namespace cardorin
