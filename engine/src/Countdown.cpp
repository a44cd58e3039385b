#include "cardorin/Countdown.h"

#include "cardorin/Clock.h"
#include "cardorin/Platform.h"

namespace cardorin {

std::string Countdown::TimeLeftText(int64_t left) {
  return TimeSpanText(left).substr(0, 8);
}

int64_t Countdown::NowTicks() const {
  return GetPlatform().clock().UtcNow().ticks;
}

void Countdown::SetTimer(const std::string& tag, DateTime target, int64_t period, Callback callback,
                         Text* time, Image* gage, const std::string& prefix,
                         const std::string& postfix) {
  _tag = tag;
  _target = target;
  _period = period;
  _time = time;
  _gage = gage;
  _prefix = prefix;
  _postfix = postfix;
  _callback = std::move(callback);
  const int64_t now = NowTicks();
  if (target.ticks - now <= 0) {
    _status = -1;
    if (auto cb = _callback) cb(node());
    return;
  }
  lastTicks = now;
  _status = 1;
  Show(target.ticks - now);
}

void Countdown::Reset(DateTime target) {
  if (_status == 0) return;
  // Copies: SetTimer assigns these very fields.
  const std::string tag = _tag, prefix = _prefix, postfix = _postfix;
  SetTimer(tag, target, _period, _callback, _time.get(), _gage.get(), prefix, postfix);
}

void Countdown::Show(int64_t left) {
  if (Text* t = _time.get()) t->text = _prefix + TimeLeftText(left) + _postfix;
  if (Image* g = _gage.get(); g && _period > 0)
    g->fillAmount =
        static_cast<float>(1.0 - static_cast<double>(left) / static_cast<double>(_period));
}

void Countdown::Update(float /*dt*/) {
  if (_status != 1) return;
  const int64_t now = NowTicks();
  if (lastTicks / kTicksPerSecond >= now / kTicksPerSecond) return;  // same UTC second
  lastTicks = now;
  const int64_t left = _target.ticks - lastTicks;
  if (left > 0) {
    Show(left);
    return;
  }
  if (Text* t = _time.get()) t->text.clear();
  if (Image* g = _gage.get()) g->fillAmount = 1;
  _status = -1;
  if (auto cb = _callback) cb(node());
}

}  // namespace cardorin
