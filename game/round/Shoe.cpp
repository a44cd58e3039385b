/*
 * Holds the undealt cards as codes of suit times 100 plus rank, so 313 is suit 3, rank 13. Draw
 * serves the rigged queue before it picks at random, and a dealt card leaves cards_ either way.
 */
#include "Shoe.h"

#include <algorithm>
#include <string>

#include "cardorin/Log.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {

void Shoe::Fill() {
  cards_.clear();
  for (int deck = 0; deck < 2; ++deck)
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) cards_.push_back(suit * 100 + rank);
}

int32_t Shoe::Draw() {
  if (!rigged_.empty()) {
    const int32_t code = rigged_.front();
    rigged_.pop_front();
    // The find stops at the first of two equal copies, so the second stays and the same code can
    // be rigged twice.
    auto it = std::find(cards_.begin(), cards_.end(), code);
    if (it != cards_.end()) {
      cards_.erase(it);
      return code;
    }
    // The rigged cards that follow keep their places.
    GetPlatform().log().Warning("Rigged card " + std::to_string(code) +
                                " is no longer in the shoe; the next card is drawn at random.");
  }
  if (cards_.empty()) Fill();  // a round never gets here; a fresh shoe beats a crash
  const int size = static_cast<int>(cards_.size());
  // The clamp keeps the index within 0 to size - 1 whatever Range returns.
  const int index = std::clamp(GetPlatform().random().Range(0, size), 0, size - 1);
  const int32_t code = cards_[index];
  cards_.erase(cards_.begin() + index);
  return code;
}

void Shoe::Rig(const std::vector<int32_t>& codes) {
  rigged_.assign(codes.begin(), codes.end());
}

void Shoe::Restore(const std::vector<int32_t>& cards, const std::vector<int32_t>& rigged) {
  cards_ = cards;
  rigged_.assign(rigged.begin(), rigged.end());
}

}  // namespace cardorin
