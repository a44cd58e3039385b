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
  if (!coinStore) co_return;
  while (!GetSdk().purchases().ServicesInitialized()) co_await NextFrame{};
  std::vector<std::string> ids;
  for (int i = 1; i <= kPackCount; ++i) ids.push_back(kProductPrefix + std::to_string(i));
  coinStore->InitializePurchasing(ids, [this](PurchaseResult result, const std::string& message) {
    ResultBuyItem(result, message);
  });
}

}  // namespace cardorin
