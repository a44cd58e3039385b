/*
 * Names purchase failures as string literals and collects the products that are later handed to
 * the store.
 */
#include "PurchaseService.h"

namespace cardorin {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  // A value outside the enumerators is reported as Unknown.
  return "Unknown";
}

// Returns the builder itself so that calls can be chained. Products keep the order of the calls,
// and an id added twice is stored twice, since nothing here compares ids.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                                       const StoreIds& storeIds) {
  products_.push_back({id, type, storeIds});
  return *this;
}

}  // namespace cardorin
