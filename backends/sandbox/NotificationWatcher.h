#pragma once
#include <functional>

#include "cardorin/Component.h"

namespace cardorin {

// Runs a check once a frame; the scheduler uses it to deliver what has fallen due. `nextDue`
// gives the seconds until the next check can find anything.
class NotificationWatcher : public Component {
 public:
  NotificationWatcher(std::function<void()> check, std::function<double()> nextDue)
      : check_(std::move(check)), nextDue_(std::move(nextDue)) {}
  void Update(float) override {
    if (check_) check_();
  }
  double NextChangeIn() const override { return nextDue_ ? nextDue_() : kNothingDue; }

 private:
  std::function<void()> check_;
  std::function<double()> nextDue_;
};

}  // namespace cardorin
