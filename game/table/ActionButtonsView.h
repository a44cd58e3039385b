#pragma once
// The action buttons (Stand, Hit, Double and Split, in that order on the button board) follow
// the round: they slide in while a round is dealt, are there at once when a round is put back at
// start, and slide out past the screen's edges when the table is cleared (see TableFurniture.h);
// each takes taps while the round offers its choice for the hand in play. It sits on the button
// board's node.
#include <cstddef>
#include <string>
#include <vector>

#include "ScreenFitted.h"

namespace cardorin {

class Button;
class RoundModel;
class Wallet;

class ActionButtonsView : public ScreenFitted {
 public:
  static constexpr int kButtonCount = 4;

  // Parks `buttons` (Stand, Hit, Double, Split) beside a screen `screenWidth` layout units wide
  // and subscribes to `wallet` and `round`, which must outlive the announcements they make.
  ActionButtonsView* Init(std::vector<Button*> buttons, Wallet& wallet, RoundModel& round,
                          float screenWidth);
  // The button of that choice (0 Stand, 1 Hit, 2 Double, 3 Split); null past them.
  Button* ButtonAt(int index) const;
  // At once where the round's stage has them on the changed screen (a slide under way goes on
  // to there).
  void Refit(const ScreenMetrics& screen) override;

 private:
  void Place(const std::string& cause);
  void MoveTo(bool animated);
  void ShowChoices();

  std::vector<Button*> buttons_;
  RoundModel* round_ = nullptr;
  float screenWidth_ = 0;
  bool inRound_ = false;
};

}  // namespace cardorin
