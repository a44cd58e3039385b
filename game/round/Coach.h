#pragma once
// The strategy coach. For the hand in play it finds the best action the player can take now
// from the decision table (the next best when doubling or splitting is out of reach: too few
// coins, a fourth hand, a button the round has disabled; never insurance). With hints on, the
// button of that action pulses gently while the hand waits for the player; the pulse stops the
// moment an action button is tapped or the hand ends. The desktop's Q shows it once for the
// decision in play, hints on or off. It also answers the driver's `hint` and counts the
// player's decisions that went by the book.
#include <array>
#include <optional>
#include <string>

#include "StrategyTable.h"
#include "cardorin/Component.h"
#include "cardorin/Object.h"

namespace cardorin {

class GameController;
class Button;
class Node;

class Coach : public Component {
 public:
  struct Advice {
    std::optional<Play> play;  // none while no hand waits for a decision
    // The table's value of every action the hand's cards allow (double on two cards, split on
    // a pair), whether or not the player can afford it now.
    std::array<std::optional<double>, kPlayCount> ev;
  };

  // Loads the table after the first frame (a log line and no hints when it is missing or
  // damaged) and hooks the action buttons; the table view must exist.
  void Init(GameController* game);
  Advice Advise() const;
  void ShowOnce();
  // Decisions taken this run that matched the coach's advice.
  int Book() const { return book_; }
  std::string HintJson() const;

  void Update(float dt) override;
  void OnDestroy() override { Rest(); }

 private:
  // The action button of `play`; null before the table view is built.
  Button* PlayButton(Play play) const;
  bool DecisionPending() const;
  std::array<bool, kPlayCount> Available() const;
  std::array<int, 3> DecisionKey() const;
  void Tapped(Play play);
  void Rest();

  // The decision table, read the first time it is needed.
  const StrategyTable& Table() const;

  GameController* game_ = nullptr;
  mutable StrategyTable table_;
  mutable bool tableLoaded_ = false;
  std::array<int, 3> key_{-1, -1, -1};
  bool stopped_ = false;  // an action button was tapped during this decision
  bool shownOnce_ = false;
  Ref<Node> pulsing_;
  float phase_ = 0;
  int book_ = 0;
};

}  // namespace cardorin
