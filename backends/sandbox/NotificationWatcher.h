#pragma once
#include <functional>

#include "cardorin/Component.h"

namespace cardorin {

// Runs a check once a frame; the scheduler uses it to deliver what has fallen due.
class NotificationWatcher : public Component {
 public:
  explicit NotificationWatcher(std::function<void()> check) : check_(std::move(check)) {}
  void Update(float) override {
    if (check_) check_();
  }

 private:
  std::function<void()> check_;
};

}  // namespace cardorin
