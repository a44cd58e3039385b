#pragma once
// The shop's six coin packs: their product ids, the coins each grants with its bonus, the prices
// last shown ("Prices", the store's localised prices once it has answered), and whether a
// purchase is under way.
#include <cstdint>
#include <string>
#include <vector>

namespace cardorin {

class CoinPacks {
 public:
  static constexpr int kCount = 6;

  // "com.orbelwick.blackjack.iap.coins1" to "...coins6" for packs 0 to 5.
  static std::string ProductId(int pack);
  static std::vector<std::string> ProductIds();
  // The pack a product id names, or -1 when it is none of the six.
  static int PackOf(const std::string& productId);

  // The coins granted for a pack: (1 + bonus share) x coins, in single precision, cut to whole.
  static int64_t Coins(int pack);
  static float BonusShare(int pack);

  // Reads the stored prices; six default prices stand in for a list that does not hold six.
  void LoadPrices();
  const std::string& Price(int pack) const { return prices_[pack]; }
  void SetPrice(int pack, const std::string& price) { prices_[pack] = price; }
  // Stores the prices as they are shown.
  void StorePrices() const;

  bool purchasing() const { return purchasing_; }
  // Marks a purchase under way; false (and nothing changes) while one already is.
  bool BeginPurchase();
  void EndPurchase() { purchasing_ = false; }

 private:
  std::vector<std::string> prices_ = std::vector<std::string>(kCount);
  bool purchasing_ = false;
};

}  // namespace cardorin
