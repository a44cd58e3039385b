// The store's start-up: waits for the platform's services, then registers the six coin packs
// with ResultBuyItem receiving every purchase no pending request is waiting for.
#include <string>
#include <vector>

#include "CoinStore.h"
#include "GameController.h"
#include "PurchaseService.h"
#include "Sdk.h"

namespace cardorin {

Task GameController::InitializePurchasing() {
  CoinStore* store = coinStore();
  if (!store) co_return;
  while (!GetSdk().purchases().ServicesInitialized()) co_await NextFrame{};
  store->InitializePurchasing(CoinPacks::ProductIds(),
                              [this](PurchaseResult result, const std::string& message) {
                                ResultBuyItem(result, message);
                              });
}

}  // namespace cardorin
