/*
 * Maps pack indexes 0 to 5 to product ids and coin amounts, and keeps the shown prices as one
 * preference text split at bars. The coin and bonus arrays and the price list share the pack
 * index, so their orders must stay in step. Prices are empty texts until LoadPrices or SetPrice
 * fills them, and methods taking a pack do not check its range.
 */
#include "CoinPacks.h"

#include "cardorin/Log.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {
namespace {

constexpr const char* kProductPrefix = "com.orbelwick.blackjack.iap.coins";
constexpr const char* kPricesKey = "Prices";
constexpr const char* kDefaultPrices = "$ 1.99|$ 4.99|$ 9.99|$ 19.99|$ 49.99|$ 99.99";
constexpr int64_t kBaseCoins[CoinPacks::kCount] = {12000, 30000, 60000, 120000, 300000, 600000};
constexpr float kBonusShares[CoinPacks::kCount] = {0, 0.5f, 0.75f, 1.5f, 2.5f, 5.0f};

std::vector<std::string> SplitPrices(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Each bar ends one piece and the rest is added after the loop, so five bars give six prices and
  // an empty text gives one empty piece.
  for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    out.push_back(text.substr(start, bar - start));
  out.push_back(text.substr(start));
  return out;
}

}  // namespace

std::string CoinPacks::ProductId(int pack) {
  return kProductPrefix + std::to_string(pack + 1);
}

std::vector<std::string> CoinPacks::ProductIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < kCount; ++i) ids.push_back(ProductId(i));
  return ids;
}

int CoinPacks::PackOf(const std::string& productId) {
  for (int i = 0; i < kCount; ++i)
    if (productId == ProductId(i)) return i;
  return -1;
}

int64_t CoinPacks::Coins(int pack) {
  // Pack 1 gives 1.5 x 30000 = 45000 coins, pack 5 gives 6 x 600000 = 3600000.
  return static_cast<int64_t>((1.0f + kBonusShares[pack]) * static_cast<float>(kBaseCoins[pack]));
}

float CoinPacks::BonusShare(int pack) {
  return kBonusShares[pack];
}

void CoinPacks::LoadPrices() {
  prices_ = SplitPrices(GetPlatform().prefs().GetString(kPricesKey, kDefaultPrices));
  if (prices_.size() == kCount) return;
  GetPlatform().log().Warning(
      "Preferences: \"Prices\" does not hold six prices; the default prices are shown.");
  prices_ = SplitPrices(kDefaultPrices);
}

void CoinPacks::StorePrices() const {
  std::string text;
  for (int i = 0; i < kCount; ++i) text += (i ? "|" : "") + prices_[i];
  GetPlatform().prefs().SetString(kPricesKey, text);
}

bool CoinPacks::BeginPurchase() {
  if (purchasing_) return false;
  purchasing_ = true;
  return true;
}

}  // namespace cardorin
