/*
 * Picks the best action for the waiting hand from a decision table, swells that action's button
 * and counts the taps that agree with it. Update notices a new decision by a change of key, then
 * either pulses the button or puts it back to rest. Taps arrive through wrapped button handlers,
 * which judge the decision before the original handler can change the round. Code that reads the
 * current hand relies on DecisionPending having held, because that is where the seat and the
 * dealer's first card are checked.
 */
#include "Coach.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "ActionButtonsView.h"
#include "Card.h"
#include "GameController.h"
#include "cardorin/Button.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/KeyCommands.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Resources.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

constexpr const char* kTablePath = "Data/strategy";
constexpr float kPulsePeriod = 1.2f;  // seconds of one swell and back
constexpr float kPulseGrowth = 0.08f;
constexpr float kPi = 3.14159265f;

void Warn(const std::string& message) {
  GetPlatform().log().Warning(message);
}

}  // namespace

void Coach::Init(GameController* game) {
  game_ = game;
  // Read after the first frame, or by the first advice if that comes sooner.
  scene()->AfterFirstFrame([this] { Table(); });
  ActionButtonsView* buttons = game_->table().actionButtons;
  for (int i = 0; i < kPlayCount && buttons; ++i) {
    Button* button = buttons->ButtonAt(i);
    if (!button) continue;
    // The button's own handler is kept and called after Tapped. Calling Init twice would wrap it
    // twice and count one matching tap as two.
    auto tap = std::move(button->onClick);
    button->onClick = [this, i, tap] {
      Tapped(static_cast<Play>(i));
      if (tap) tap();
    };
  }
  DriverCommands()["hint"] = [this](const std::string&) { return HintJson(); };
  KeyCommands()['q'] = [this] { ShowOnce(); };
}

Button* Coach::PlayButton(Play play) const {
  ActionButtonsView* buttons = game_->table().actionButtons;
  return buttons ? buttons->ButtonAt(static_cast<int>(play)) : nullptr;
}

// A hand waits for the player: dealt, not ended, its buttons enabled, no sequence running.
bool Coach::DecisionPending() const {
  const GameController& g = *game_;
  const RoundModel& round = g.round;
  if (round.Stage() != RoundStage::PLAYER_DEAL && round.Stage() != RoundStage::AFTER_DEAL)
    return false;
  if (round.Dealing() || !round.CurrentSeat()) return false;
  if (round.DealerCards().empty() || !round.DealerCards()[0] || !PlayButton(Play::Split))
    return false;
  const Hand& hand = round.CurrentSeat()->hand;
  return hand.Result() == ResultType::NONE && hand.Score() < 21 && round.Choices().stand;
}

// The entries stand in the order of Play, since Advise and Tapped index them by it. Doubling and
// splitting both need at least the hand's bet in coins; three seats still allow a split, four do
// not.
std::array<bool, kPlayCount> Coach::Available() const {
  const GameController& g = *game_;
  const Hand& hand = g.round.CurrentSeat()->hand;
  const bool affordable = g.wallet.Cash() >= hand.Bet();
  const PlayerChoices& offered = g.round.Choices();
  const bool two = hand.ranks_.size() == 2;
  return {true, true, two && affordable && offered.doubleDown,
          two && hand.Splitable() && affordable && offered.split && g.round.Seats().size() <= 3};
}

const StrategyTable& Coach::Table() const {
  if (tableLoaded_) return table_;
  // Set before the read, so a missing or damaged table is warned about once and not loaded again
  // at the next advice.
  tableLoaded_ = true;
  const auto text = GetPlatform().resources().LoadText(kTablePath);
  std::string error;
  if (!text)
    Warn(std::string("Coach: there is no decision table ") + kTablePath + "; no hints are shown.");
  else if (!table_.Parse(*text, error))
    Warn(std::string("Coach: the decision table ") + kTablePath + " is damaged (" + error +
         "); no hints are shown.");
  return table_;
}

Coach::Advice Coach::Advise() const {
  Advice advice;
  if (!game_ || !DecisionPending()) return advice;
  const RoundModel& round = game_->round;
  const Hand& hand = round.CurrentSeat()->hand;
  const StrategyCell* cell = Table().For(hand.ranks_, round.DealerCards()[0]->type() % 100);
  if (!cell) return advice;
  const bool two = hand.ranks_.size() == 2;
  advice.ev = cell->ev;
  // Values the cards rule out are removed here, while those that are merely unavailable stay in
  // `ev` and are passed over in the loop below.
  if (!two) advice.ev[static_cast<int>(Play::Double)].reset();
  if (!two || !cell->pair) advice.ev[static_cast<int>(Play::Split)].reset();
  const auto available = Available();
  for (int a = 0; a < kPlayCount; ++a) {
    if (!available[a] || !advice.ev[a]) continue;
    // The strict comparison lets the earlier action win a tie. With values -0.2, -0.1 and 0.3 and
    // the third action unavailable, the second is chosen and 0.3 is still reported.
    if (!advice.play || *advice.ev[a] > *advice.ev[static_cast<int>(*advice.play)])
      advice.play = static_cast<Play>(a);
  }
  return advice;
}

std::string Coach::HintJson() const {
  // With no decision pending the result is {"action":null,"ev":{}}.
  const Advice advice = Advise();
  nlohmann::json ev = nlohmann::json::object();
  for (int a = 0; a < kPlayCount; ++a)
    if (advice.play && advice.ev[a]) ev[PlayName(static_cast<Play>(a))] = *advice.ev[a];
  nlohmann::json action = nullptr;
  if (advice.play) action = PlayName(*advice.play);
  return nlohmann::json{{"action", action}, {"ev", ev}}.dump();
}

// Current seat, number of seats and number of cards: a hit turns {0, 1, 2} into {0, 1, 3}, and a
// split raises the middle number. Needs a current seat.
std::array<int, 3> Coach::DecisionKey() const {
  const RoundModel& round = game_->round;
  return {round.Current(), static_cast<int>(round.Seats().size()),
          static_cast<int>(round.CurrentSeat()->hand.ranks_.size())};
}

void Coach::ShowOnce() {
  if (!game_ || !DecisionPending()) return;
  // Taking the key now keeps the next Update from seeing a new decision and clearing shownOnce_
  // again.
  key_ = DecisionKey();
  stopped_ = false;
  shownOnce_ = true;
}

// Counts the decision and stops the pulse before the button does its work.
void Coach::Tapped(Play play) {
  if (!game_ || game_->round.Dealing() || !DecisionPending()) return;
  const Advice advice = Advise();
  if (advice.play && Available()[static_cast<int>(play)] && play == *advice.play) ++book_;
  stopped_ = true;
  Rest();
}

void Coach::Update(float dt) {
  if (!game_ || !DecisionPending()) {
    // The next round can start with the same key as the last one, so it is reset to a value no
    // decision has.
    key_ = {-1, -1, -1};
    Rest();
    return;
  }
  if (DecisionKey() != key_) {
    key_ = DecisionKey();
    stopped_ = false;
    shownOnce_ = false;
  }
  const Advice advice = Advise();
  if (stopped_ || !(game_->settings().hints() || shownOnce_) || !advice.play) {
    Rest();
    return;
  }
  Node* button = PlayButton(*advice.play)->node();
  if (pulsing_.get() != button) {
    Rest();
    pulsing_ = button;
  }
  // The phase stays below 1.2 seconds, where the sine rises from 0 to 1 and falls back. At 0.3 s
  // its square is 0.5 and the scale 1.04; at 0.6 s the scale peaks at 1.08. Squaring makes each
  // swell start and end without a jerk.
  phase_ = std::fmod(phase_ + dt, kPulsePeriod);
  const float swell = std::sin(kPi * phase_ / kPulsePeriod);
  const float scale = 1 + kPulseGrowth * swell * swell;
  button->localScale = {scale, scale, 1};
}

void Coach::Rest() {
  // The button may have been destroyed since it began to pulse, hence the check on the reference.
  if (Node* n = pulsing_.get()) n->localScale = {1, 1, 1};
  pulsing_ = nullptr;
  phase_ = 0;
}

}  // namespace cardorin
