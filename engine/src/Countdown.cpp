/*
 * Shows the time left until a target as text and as a fill amount, and runs a callback when the
 * target is reached. SetTimer starts the count, or reports at once if the target has passed.
 * Update then redraws when the clock enters a new UTC second, and NextChangeIn tells how long that
 * will take. Reset reuses what SetTimer stored, so it does nothing before the first SetTimer.
 */
#include "cardorin/Countdown.h"

#include "cardorin/Clock.h"
#include "cardorin/Platform.h"

namespace cardorin {

// For spans under a day the first eight characters are hh:mm:ss, so 90.5 seconds,
// "00:01:30.5000000", shows as "00:01:30".
std::string Countdown::TimeLeftText(int64_t left) {
  return TimeSpanText(left).substr(0, 8);
}

int64_t Countdown::NowTicks() const {
  return GetPlatform().clock().UtcNow().ticks;
}

void Countdown::SetTimer(const std::string& tag, DateTime target, int64_t period, Callback callback,
                         Text* time, Image* gage, const std::string& prefix,
                         const std::string& postfix) {
  tag_ = tag;
  target_ = target;
  period_ = period;
  time_ = time;
  gage_ = gage;
  prefix_ = prefix;
  postfix_ = postfix;
  callback_ = std::move(callback);
  const int64_t now = NowTicks();
  if (target.ticks - now <= 0) {
    state_ = State::Reached;
    // Runs a copy, because the callback may call SetTimer and so replace callback_ while it is
    // running.
    if (auto cb = callback_) cb(node());
    return;
  }
  lastTicks_ = now;
  state_ = State::Counting;
  Show(target.ticks - now);
}

void Countdown::Reset(DateTime target) {
  if (state_ == State::Unset) return;
  // Copies: SetTimer assigns these very fields.
  const std::string tag = tag_, prefix = prefix_, postfix = postfix_;
  SetTimer(tag, target, period_, callback_, time_.get(), gage_.get(), prefix, postfix);
}

void Countdown::Show(int64_t left) {
  if (Text* t = time_.get()) t->text = prefix_ + TimeLeftText(left) + postfix_;
  // The fill grows as time runs out: 25 seconds left of a 100 second period gives 0.75. A period
  // of zero would divide by zero, so it leaves the gauge alone.
  if (Image* g = gage_.get(); g && period_ > 0)
    g->fillAmount =
        static_cast<float>(1.0 - static_cast<double>(left) / static_cast<double>(period_));
}

double Countdown::NextChangeIn() const {
  if (state_ != State::Counting) return kNothingDue;
  const int64_t now = NowTicks();
  // The clock runs on while the frame draws: a second that began after this frame's Update is
  // still to be shown, so it is due now, not a whole second later.
  if (lastTicks_ / kTicksPerSecond < now / kTicksPerSecond) return 0;
  // The second modulo keeps the result in range even for negative ticks. A quarter of a second
  // into the current second, the answer is 0.75.
  const int64_t intoSecond = ((now % kTicksPerSecond) + kTicksPerSecond) % kTicksPerSecond;
  return static_cast<double>(kTicksPerSecond - intoSecond) / kTicksPerSecond;
}

void Countdown::Update(float /*dt*/) {
  if (state_ != State::Counting) return;
  const int64_t now = NowTicks();
  if (lastTicks_ / kTicksPerSecond >= now / kTicksPerSecond) return;  // same UTC second
  lastTicks_ = now;
  const int64_t left = target_.ticks - lastTicks_;
  if (left > 0) {
    Show(left);
    return;
  }
  if (Text* t = time_.get()) t->text.clear();
  if (Image* g = gage_.get()) g->fillAmount = 1;
  // Set before the callback runs, so a timer restarted from inside it is not overwritten
  // afterwards.
  state_ = State::Reached;
  if (auto cb = callback_) cb(node());
}

}  // namespace cardorin
