#include "cardorin/Tween.h"

#include <algorithm>
#include <cmath>

#include "cardorin/Node.h"

namespace cardorin {
namespace {

// The squared distance under which a move or a tint counts as arrived.
constexpr float kArrived = 9.9999994e-11f;

float StepToward(float current, float target, float step) {
  if (std::fabs(target - current) <= step) return target;
  return target - current >= 0 ? current + step : current - step;
}

Vec3 StepToward(Vec3 current, Vec3 target, float step) {
  const Vec3 d = target - current;
  const float d2 = d.SqrMagnitude();
  if (d2 == 0 || (step >= 0 && d2 <= step * step)) return target;
  return current + d * (step / std::sqrt(d2));
}

float ColorDistance2(const Color& a, const Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

// An angle folded into [0, 360).
float Angle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

// Counts a frame-counted delay down; true on the frame it runs out.
bool CountDown(float& timer, float dt) {
  if (timer <= 0) return false;
  timer -= dt;
  if (timer > 0) return false;
  timer = 0;
  return true;
}

}  // namespace

// ---- Operations ----

Tween* Tween::Popup(float delay, float bScale, float mScale) {
  baseScale = bScale;
  maxScale = std::max(bScale, mScale);
  maxSpeed = (2 * maxScale - bScale) / 0.35f;
  if (delay <= 0) {
    timer_popup_delay = 0;
    state_popup = 1;
  } else {
    timer_popup_delay = delay;
  }
  return this;
}

Tween* Tween::PopLoop(float period, float bScale, float mScale, float nScale, float delay) {
  minScale = std::min(nScale, bScale);
  baseScale = bScale;
  period_poploop = period;
  maxScale = std::max(bScale, mScale);
  maxSpeed = 2 * (2 * maxScale - 2 * minScale);
  StartSequence(Wait(delay, "poploop", 1));
  return this;
}

Tween* Tween::ShakeLoop(float period, float bAngle, float lAngle, float rAngle, float delay) {
  period_shakeloop = period;
  leftAngle = std::max(bAngle, lAngle);
  baseAngle = bAngle;
  rightAngle = std::min(rAngle, bAngle);
  StartSequence(Wait(delay, "shakeloop", 1));
  return this;
}

Tween* Tween::TintLoop(float period, Color a, Color b, TweenTarget target, float delay) {
  period_tintloop = period;
  aColor = a;
  bColor = b;
  bool found = false;
  int value = 0;
  if (target == TweenTarget::Image) {
    image = node()->image();
    found = static_cast<bool>(image);
    value = 1;
  } else {
    text = node()->text();
    found = static_cast<bool>(text);
    value = 2;
  }
  if (found) StartSequence(Wait(delay, "tintloop", value));
  return this;
}

Tween* Tween::FillTo(float duration, float target, float delay) {
  image = node()->image();
  if (!image) return this;
  fillTarget = std::clamp(target, 0.0f, 1.0f);
  fillSpeed = (fillTarget - image->fillAmount) / duration;
  if (delay <= 0) {
    timer_fillto_delay = 0;
    state_fillto = 1;
  } else {
    timer_fillto_delay = delay;
  }
  return this;
}

Tween* Tween::MoveBy(float duration, Vec3 change, float delay) {
  moveSpeed = change.Magnitude() / duration;
  moveTarget = node()->localPosition + change;
  StartSequence(Wait(delay, "move", 1));
  return this;
}

Tween* Tween::MoveTo(float duration, Vec3 target, float delay) {
  moveSpeed = Vec3::Distance(node()->localPosition, target) / duration;
  moveTarget = target;
  StartSequence(Wait(delay, "move", 1));
  return this;
}

Tween* Tween::ScaleTo(float duration, float scale, float delay) {
  scaleTarget = scale;
  scaleSpeed = (CurrentScale() - scale) / duration;
  if (delay <= 0) {
    timer_scaleto_delay = 0;
    state_scaleto = 1;
  } else {
    timer_scaleto_delay = delay;
  }
  return this;
}

Graphic* Tween::TakeGraphic(bool isImage) {
  if (isImage) {
    image = node()->image();
    return image.get();
  }
  text = node()->text();
  return text.get();
}

Tween* Tween::FadeOut(float duration, TweenTarget target, float delay) {
  const bool isImage = target == TweenTarget::Image;
  Graphic* g = TakeGraphic(isImage);
  if (!g) return this;
  fadeSpeed = g->color.a / duration;
  float& timer = isImage ? timer_fadeout_image_delay : timer_fadeout_text_delay;
  if (delay <= 0) {
    state_fadeout = isImage ? 1 : 2;
    timer = 0;
  } else {
    timer = delay;
  }
  return this;
}

Tween* Tween::FadeTo(float duration, float alpha, TweenTarget target, float delay) {
  fadeTarget = alpha;
  const bool isImage = target == TweenTarget::Image;
  Graphic* g = TakeGraphic(isImage);
  if (!g) return this;
  fadeSpeed = (alpha - g->color.a) / duration;
  float& timer = isImage ? timer_fadeto_image_delay : timer_fadeto_text_delay;
  if (delay <= 0) {
    state_fadeto = isImage ? 1 : 2;
    timer = 0;
  } else {
    timer = delay;
  }
  return this;
}

Tween* Tween::RotateBy(float duration, float degree, float delay) {
  rotateDuration = duration;
  targetDegree = degree;
  StartSequence(Wait(delay, "rotateby", 1));
  return this;
}

void Tween::DestroyAfter(float delay) {
  Destroy(this, delay);
}

bool Tween::Running(TweenChannel channel) const {
  switch (channel) {
    case TweenChannel::Popup:
      return state_popup != 0;
    case TweenChannel::PopLoop:
      return state_poploop != 0;
    case TweenChannel::TintLoop:
      return state_tintloop != 0;
    case TweenChannel::ShakeLoop:
      return state_shakeloop != 0;
    case TweenChannel::Move:
      return state_move > 0;
    case TweenChannel::ScaleTo:
      return state_scaleto > 0;
    case TweenChannel::FillTo:
      return state_fillto > 0;
    case TweenChannel::FadeOut:
      return state_fadeout > 0;
    case TweenChannel::FadeTo:
      return state_fadeto > 0;
    case TweenChannel::RotateBy:
      return state_rotateby > 0;
  }
  return false;
}

Sequence Tween::Finished(TweenChannel channel) {
  return StartSequence(WhileRunning(channel));
}

Task Tween::WhileRunning(TweenChannel channel) {
  Ref<Tween> self(this);
  while (self && self->Running(channel)) co_await NextFrame{};
}

// ---- The channels' starts through a wait ----

Task Tween::Wait(float sec, std::string type, int value) {
  Ref<Tween> self(this);
  co_await Seconds{sec};
  if (!self) co_return;  // the component went before its node
  if (type == "poploop") {
    state_popup = 0;
    state_poploop = value;
    StartSequence(WaitNext(period_poploop, type, value));
  } else if (type == "shakeloop") {
    angle_timer = 0;
    state_shakeloop = value;
    StartSequence(WaitNext(period_shakeloop, type, value));
  } else if (type == "tintloop") {
    state_tintloop = value;
  } else if (type == "move") {
    node()->SetActive(true);
    state_move = value;
  } else if (type == "rotateby") {
    state_rotateby = value;
    baseDegree = Angle360(node()->rotation);
    targetDegree = baseDegree + targetDegree;
    angle_timer = 0;
  }
}

Task Tween::WaitNext(float period, std::string type, int value) {
  Ref<Tween> self(this);
  for (;;) {
    co_await Seconds{period};
    if (!self) co_return;
    if (type == "poploop") state_poploop = value;
    if (type == "shakeloop") state_shakeloop = value;
  }
}

// ---- Frame update ----

float Tween::CurrentScale() const {
  return node()->localScale.x;
}

void Tween::SetScale(float s) {
  node()->localScale = {s, s, s};
}

void Tween::Update(float dt) {
  RunDelays(dt);
  StepPopup(dt);
  StepPopLoop(dt);
  StepTintLoop(dt);
  StepShakeLoop(dt);
  StepMove(dt);
  StepScaleTo(dt);
  StepFillTo(dt);
  StepFadeOut(dt);
  StepFadeTo(dt);
  StepRotateBy(dt);
}

void Tween::RunDelays(float dt) {
  if (CountDown(timer_popup_delay, dt)) state_popup = 1;
  if (CountDown(timer_scaleto_delay, dt)) {
    // A delayed scale-to takes the scale over from the pop-up and the pop loop.
    state_scaleto = 1;
    state_popup = 0;
    state_poploop = 0;
  }
  if (CountDown(timer_fillto_delay, dt)) state_fillto = 1;
  if (CountDown(timer_fadeout_image_delay, dt)) state_fadeout = 1;
  if (CountDown(timer_fadeout_text_delay, dt)) state_fadeout = 2;
  if (CountDown(timer_fadeto_image_delay, dt)) state_fadeto = 1;
  if (CountDown(timer_fadeto_text_delay, dt)) state_fadeto = 2;
}

void Tween::StepPopup(float dt) {
  if (state_popup == 0) return;
  const float step = maxSpeed * dt;
  if (state_popup > 0) {
    const float s = StepToward(CurrentScale(), maxScale, step);
    SetScale(s);
    if (s >= maxScale) state_popup = -1;
  } else {
    const float s = StepToward(CurrentScale(), baseScale, step);
    SetScale(s);
    if (s <= baseScale) state_popup = 0;
  }
}

void Tween::StepPopLoop(float dt) {
  const float step = maxSpeed * dt;
  if (state_poploop >= 1) {
    const float s = StepToward(CurrentScale(), maxScale, step);
    SetScale(s);
    if (s >= maxScale) state_poploop = -1;
  } else if (state_poploop == -1) {
    const float s = StepToward(CurrentScale(), minScale, step);
    SetScale(s);
    if (s <= minScale) state_poploop = -2;
  } else if (state_poploop == -2) {
    const float s = StepToward(CurrentScale(), baseScale, step);
    SetScale(s);
    if (s >= baseScale) state_poploop = 0;
  }
}

void Tween::StepTintLoop(float dt) {
  const int s = state_tintloop;
  if (s != 1 && s != -1 && s != 2 && s != -2) return;
  Graphic* g = (s == 1 || s == -1) ? static_cast<Graphic*>(image.get()) : text.get();
  if (!g) {
    state_tintloop = 0;
    return;
  }
  const bool towardB = s > 0;
  const Color& target = towardB ? bColor : aColor;
  const float perSecond = 0.5f / period_tintloop * dt;
  Color c = g->color;
  c.r = StepToward(c.r, target.r, std::fabs(bColor.r - aColor.r) * perSecond);
  c.g = StepToward(c.g, target.g, std::fabs(bColor.g - aColor.g) * perSecond);
  c.b = StepToward(c.b, target.b, std::fabs(bColor.b - aColor.b) * perSecond);
  c.a = StepToward(c.a, target.a, std::fabs(bColor.a - aColor.a) * perSecond);
  g->color = c;
  if (ColorDistance2(c, target) < kArrived) state_tintloop = -s;
}

void Tween::StepShakeLoop(float dt) {
  float from = 0, to = 0, leg = 0;
  int next = 0;
  if (state_shakeloop >= 1) {
    from = baseAngle, to = leftAngle, leg = 0.15f, next = -1;
  } else if (state_shakeloop == -1) {
    from = leftAngle, to = rightAngle, leg = 0.2f, next = -2;
  } else if (state_shakeloop == -2) {
    from = rightAngle, to = baseAngle, leg = 0.15f, next = 0;
  } else {
    return;
  }
  angle_timer += dt;
  const float f = std::clamp(angle_timer / leg, 0.0f, 1.0f);
  node()->rotation = from + (to - from) * f;
  if (angle_timer >= leg) {
    state_shakeloop = next;
    angle_timer = 0;
  }
}

void Tween::StepMove(float dt) {
  if (state_move <= 0) return;
  Node* n = node();
  n->localPosition = StepToward(n->localPosition, moveTarget, moveSpeed * dt);
  if ((n->localPosition - moveTarget).SqrMagnitude() < kArrived) state_move = 0;
}

void Tween::StepScaleTo(float dt) {
  if (state_scaleto <= 0) return;
  const float s = StepToward(CurrentScale(), scaleTarget, std::fabs(scaleSpeed) * dt);
  SetScale(s);
  if (s == scaleTarget) state_scaleto = 0;
}

void Tween::StepFillTo(float dt) {
  if (state_fillto <= 0) return;
  Image* img = image.get();
  if (!img) {
    state_fillto = 0;
    return;
  }
  img->fillAmount = StepToward(img->fillAmount, fillTarget, std::fabs(fillSpeed) * dt);
  if (img->fillAmount == fillTarget) state_fillto = 0;
}

Graphic* Tween::FadeGraphic(int state) const {
  if (state == 1) return image.get();
  if (state == 2) return text.get();
  return nullptr;
}

void Tween::StepFadeOut(float dt) {
  if (state_fadeout != 1 && state_fadeout != 2) return;
  Graphic* g = FadeGraphic(state_fadeout);
  if (!g) {
    state_fadeout = 0;
    return;
  }
  g->enabled = true;
  g->color.a = StepToward(g->color.a, 0, fadeSpeed * dt);
  if (g->color.a == 0) state_fadeout = 0;
}

void Tween::StepFadeTo(float dt) {
  if (state_fadeto != 1 && state_fadeto != 2) return;
  Graphic* g = FadeGraphic(state_fadeto);
  if (!g) {
    state_fadeto = 0;
    return;
  }
  g->enabled = true;
  g->color.a = StepToward(g->color.a, fadeTarget, std::fabs(fadeSpeed) * dt);
  if (g->color.a == fadeTarget) state_fadeto = 0;
}

void Tween::StepRotateBy(float dt) {
  if (state_rotateby < 1) return;
  angle_timer += dt;
  const float f = std::clamp(angle_timer / rotateDuration, 0.0f, 1.0f);
  node()->rotation = baseDegree + (targetDegree - baseDegree) * f;
  if (angle_timer >= rotateDuration) {
    state_rotateby = -1;
    angle_timer = 0;
  }
}

}  // namespace cardorin
