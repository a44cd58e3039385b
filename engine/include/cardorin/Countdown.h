#pragma once
// Counts down to a UTC moment and shows the time left in a label (and optionally as a gauge's
// fill), refreshing on the first frame of each new UTC second; at the moment it empties the
// label, fills the gauge and calls its owner back once.
#include <cstdint>
#include <functional>
#include <string>

#include "cardorin/Component.h"
#include "cardorin/DateTime.h"
#include "cardorin/Image.h"
#include "cardorin/Object.h"
#include "cardorin/Text.h"

namespace cardorin {

class Node;

class Countdown : public Component {
 public:
  // Called with the timer's node when the target is reached.
  using Callback = std::function<void(Node*)>;
  enum class State { Unset, Counting, Reached };

  void SetTimer(const std::string& tag, DateTime target, int64_t period, Callback callback,
                Text* time, Image* gage, const std::string& prefix, const std::string& postfix);
  // Restarts a timer that was set before with a new target; a timer never set ignores it.
  void Reset(DateTime target);

  void Update(float dt) override;
  // The start of the next UTC second while it counts.
  double NextChangeIn() const override;

  // The text shown for `left` ticks: the first 8 characters of the span's standard form.
  static std::string TimeLeftText(int64_t left);

  State state() const { return state_; }
  const std::string& tag() const { return tag_; }
  DateTime target() const { return target_; }

 private:
  int64_t NowTicks() const;
  void Show(int64_t left);

  DateTime target_;
  int64_t period_ = 0;  // ticks
  Ref<Text> time_;
  Ref<Image> gage_;
  State state_ = State::Unset;
  int64_t lastTicks_ = 0;  // when the label last changed
  std::string prefix_;
  std::string postfix_;
  std::string tag_;
  Callback callback_;
};

}  // namespace cardorin
