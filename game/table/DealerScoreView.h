#pragma once
// The dealer's score badge under the dealer's hand: hidden until the hole card is turned, it pops
// up with the total of the dealer's cards then, and shows each drawn card's new total once the
// card has landed (at once for a round put back). It sits on the dealer's hand node.
#include <cstddef>

#include "cardorin/Component.h"
#include "cardorin/Object.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

namespace cardorin {

class RoundModel;

class DealerScoreView : public Component {
 public:
  // Builds the badge ("Score", hidden at scale 0) and its label ("Score Label").
  DealerScoreView* Init();
  void Follow(const RoundModel& round);
  // The badge shrinks away as the table is cleared.
  void Hide();

 private:
  Ref<Tween> badge_;
  Ref<Text> label_;
  size_t counted_ = 0;  // the dealer's cards the label counts
};

}  // namespace cardorin
