#pragma once
// The phone's in-app purchase service, as the store SDKs shape it: the game registers its
// products, initialises with a listener, looks products up through the store controller and
// starts purchases there. Every answer arrives later, on the main thread, through the listener.
// A completed purchase stays with the store until the game confirms it, and a purchase the
// store could not see confirmed is delivered again (at the latest after the next start).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cardorin {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
// The reason's name as the store reports it ("UserCancelled").
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// What the listener answers for a completed purchase: keep it with the store until
// `ConfirmPendingPurchase`, or let the store consume it now.
enum class PurchaseProcessingResult { Complete, Pending };

// The store names a product may have on each store; "GooglePlay", "AppleAppStore".
using StoreIds = std::map<std::string, std::string>;

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  StoreIds storeIds;
};

struct ProductMetadata {
  std::string localizedPriceString;  // "$1.99", "1,99 €"
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;
  double localizedPrice = 0;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  std::string transactionID;  // set on a purchased product: the store's receipt id
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

// The products to register, built with the standard purchasing module.
class ConfigurationBuilder {
 public:
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type,
                                   const StoreIds& storeIds = {});
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

// The store's side once initialised: its products and purchases.
class StoreController {
 public:
  virtual ~StoreController() = default;
  // The product of that id, or null when the store has none.
  virtual const Product* WithID(const std::string& id) const = 0;
  virtual std::vector<Product> All() const = 0;
  // Starts the store's purchase dialog; the outcome reaches the listener, at once when the
  // store refuses the purchase outright.
  virtual void InitiatePurchase(const Product& product) = 0;
  // The game has granted a purchase it answered Pending for; the store consumes it.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// The iOS store's extras.
class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  // Asks the store to deliver the account's earlier purchases again.
  virtual void RestoreTransactions(
      std::function<void(bool success, const std::string& message)> completion) = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  // Null where the running store is not Apple's.
  virtual AppleExtensions* Apple() = 0;
};

// What the store calls back; all on the main thread.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnPurchaseFailed(const Product& product,
                                const PurchaseFailureDescription& description) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason,
                                  const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // The store took the order but its payment waits for approval (a parent's consent, a slow
  // payment method): no purchase is in progress any more, and the purchase arrives through
  // ProcessPurchase once the payment clears, in this run or a later one.
  virtual void OnPurchaseDeferred(const Product& product) = 0;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // The platform's common services (the ones every SDK of the phone waits for) are up.
  virtual bool ServicesInitialized() const = 0;
  // Registers the products and connects to the store; the answer reaches `listener`, which
  // must stay until the run ends or it calls `RemoveListener`.
  virtual void Initialize(StoreListener* listener, const ConfigurationBuilder& configuration) = 0;
  // The listener is going away: nothing reaches it any more.
  virtual void RemoveListener(StoreListener* listener) = 0;
};

}  // namespace cardorin
