#pragma once
// The round's two-deck shoe: the cards left in it and the ones the driver rigged to come next.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace cardorin {

class Shoe {
 public:
  // Two fresh decks, in order; the rigged cards stay.
  void Fill();
  // A card code out of the shoe: the rigged codes first, else one at a uniform index.
  int32_t Draw();
  // The next cards drawn are these codes, in order (each still taken out of the shoe).
  void Rig(const std::vector<int32_t>& codes);
  // The shoe of a round put back at start, in the order it had.
  void Restore(const std::vector<int32_t>& cards, const std::vector<int32_t>& rigged);

  const std::vector<int32_t>& Cards() const { return cards_; }
  std::vector<int32_t> Rigged() const { return {rigged_.begin(), rigged_.end()}; }
  size_t Size() const { return cards_.size(); }

 private:
  std::vector<int32_t> cards_;
  std::deque<int32_t> rigged_;
};

}  // namespace cardorin
