#include "cardorin/Tween.h"

#include <algorithm>
#include <cmath>

#include "cardorin/Node.h"

namespace cardorin {
namespace {

// The squared distance under which a move or a tint counts as arrived.
constexpr float kArrived = 9.9999994e-11f;
// A slide ends on the frame whose time reaches its duration within this many seconds, so the
// rounding of summed frame times never adds a frame.
constexpr float kSlideSlack = 1e-4f;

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
  baseScale_ = bScale;
  maxScale_ = std::max(bScale, mScale);
  maxSpeed_ = (2 * maxScale_ - bScale) / 0.35f;
  if (delay <= 0) {
    popupDelay_ = 0;
    popupState_ = 1;
  } else {
    popupDelay_ = delay;
  }
  return this;
}

Tween* Tween::PopLoop(float period, float bScale, float mScale, float nScale, float delay) {
  minScale_ = std::min(nScale, bScale);
  baseScale_ = bScale;
  popLoopPeriod_ = period;
  maxScale_ = std::max(bScale, mScale);
  maxSpeed_ = 2 * (2 * maxScale_ - 2 * minScale_);
  StartSequence(Wait(delay, "poploop", 1));
  return this;
}

Tween* Tween::ShakeLoop(float period, float bAngle, float lAngle, float rAngle, float delay) {
  shakeLoopPeriod_ = period;
  leftAngle_ = std::max(bAngle, lAngle);
  baseAngle_ = bAngle;
  rightAngle_ = std::min(rAngle, bAngle);
  StartSequence(Wait(delay, "shakeloop", 1));
  return this;
}

Tween* Tween::TintLoop(float period, Color a, Color b, TweenTarget target, float delay) {
  tintLoopPeriod_ = period;
  aColor_ = a;
  bColor_ = b;
  bool found = false;
  int value = 0;
  if (target == TweenTarget::Image) {
    image_ = node()->image();
    found = static_cast<bool>(image_);
    value = 1;
  } else {
    text_ = node()->text();
    found = static_cast<bool>(text_);
    value = 2;
  }
  if (found) StartSequence(Wait(delay, "tintloop", value));
  return this;
}

Tween* Tween::FillTo(float duration, float target, float delay) {
  image_ = node()->image();
  if (!image_) return this;
  fillTarget_ = std::clamp(target, 0.0f, 1.0f);
  fillSpeed_ = (fillTarget_ - image_->fillAmount) / duration;
  if (delay <= 0) {
    fillToDelay_ = 0;
    fillToState_ = 1;
  } else {
    fillToDelay_ = delay;
  }
  return this;
}

Tween* Tween::MoveBy(float duration, Vec3 change, float delay) {
  slideX_ = false;
  moveSpeed_ = change.Magnitude() / duration;
  moveTarget = node()->localPosition + change;
  StartSequence(Wait(delay, "move", 1));
  return this;
}

Tween* Tween::MoveTo(float duration, Vec3 target, float delay) {
  slideX_ = false;
  moveSpeed_ = Vec3::Distance(node()->localPosition, target) / duration;
  moveTarget = target;
  StartSequence(Wait(delay, "move", 1));
  return this;
}

Tween* Tween::SlideXTo(float duration, float x, float delay) {
  // Its start is taken at the call, like every move's speed, so a wait of an earlier move that
  // ends later does not start it again.
  slideX_ = true;
  slideFromX_ = node()->localPosition.x;
  slideElapsed_ = 0;
  slideDuration_ = duration;
  moveTarget = {x, 0, 0};
  StartSequence(Wait(delay, "move", 1));
  return this;
}

Tween* Tween::ScaleTo(float duration, float scale, float delay) {
  scaleTarget_ = scale;
  scaleSpeed_ = (CurrentScale() - scale) / duration;
  if (delay <= 0) {
    scaleToDelay_ = 0;
    scaleToState_ = 1;
  } else {
    scaleToDelay_ = delay;
  }
  return this;
}

Graphic* Tween::TakeGraphic(bool isImage) {
  if (isImage) {
    image_ = node()->image();
    return image_.get();
  }
  text_ = node()->text();
  return text_.get();
}

Tween* Tween::FadeOut(float duration, TweenTarget target, float delay) {
  const bool isImage = target == TweenTarget::Image;
  Graphic* g = TakeGraphic(isImage);
  if (!g) return this;
  fadeSpeed_ = g->color.a / duration;
  float& timer = isImage ? fadeOutImageDelay_ : fadeOutTextDelay_;
  if (delay <= 0) {
    fadeOutState_ = isImage ? 1 : 2;
    timer = 0;
  } else {
    timer = delay;
  }
  return this;
}

Tween* Tween::FadeTo(float duration, float alpha, TweenTarget target, float delay) {
  fadeTarget_ = alpha;
  const bool isImage = target == TweenTarget::Image;
  Graphic* g = TakeGraphic(isImage);
  if (!g) return this;
  fadeSpeed_ = (alpha - g->color.a) / duration;
  float& timer = isImage ? fadeToImageDelay_ : fadeToTextDelay_;
  if (delay <= 0) {
    fadeToState_ = isImage ? 1 : 2;
    timer = 0;
  } else {
    timer = delay;
  }
  return this;
}

Tween* Tween::RotateBy(float duration, float degree, float delay) {
  rotateDuration_ = duration;
  targetDegree_ = degree;
  StartSequence(Wait(delay, "rotateby", 1));
  return this;
}

void Tween::DestroyAfter(float delay) {
  Destroy(this, delay);
}

bool Tween::Running(TweenChannel channel) const {
  switch (channel) {
    case TweenChannel::Popup:
      return popupState_ != 0;
    case TweenChannel::PopLoop:
      return popLoopState_ != 0;
    case TweenChannel::TintLoop:
      return tintLoopState_ != 0;
    case TweenChannel::ShakeLoop:
      return shakeLoopState_ != 0;
    case TweenChannel::Move:
      return moveState_ > 0;
    case TweenChannel::ScaleTo:
      return scaleToState_ > 0;
    case TweenChannel::FillTo:
      return fillToState_ > 0;
    case TweenChannel::FadeOut:
      return fadeOutState_ > 0;
    case TweenChannel::FadeTo:
      return fadeToState_ > 0;
    case TweenChannel::RotateBy:
      return rotateByState_ > 0;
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
    popupState_ = 0;
    popLoopState_ = value;
    StartSequence(WaitNext(popLoopPeriod_, type, value));
  } else if (type == "shakeloop") {
    angleTimer_ = 0;
    shakeLoopState_ = value;
    StartSequence(WaitNext(shakeLoopPeriod_, type, value));
  } else if (type == "tintloop") {
    tintLoopState_ = value;
  } else if (type == "move") {
    node()->SetActive(true);
    moveState_ = value;
  } else if (type == "rotateby") {
    rotateByState_ = value;
    baseDegree_ = Angle360(node()->rotation);
    targetDegree_ = baseDegree_ + targetDegree_;
    angleTimer_ = 0;
  }
}

Task Tween::WaitNext(float period, std::string type, int value) {
  Ref<Tween> self(this);
  for (;;) {
    co_await Seconds{period};
    if (!self) co_return;
    if (type == "poploop") popLoopState_ = value;
    if (type == "shakeloop") shakeLoopState_ = value;
  }
}

// ---- Frame update ----

float Tween::CurrentScale() const {
  return node()->localScale.x;
}

void Tween::SetScale(float s) {
  node()->localScale = {s, s, s};
}

double Tween::NextChangeIn() const {
  // Each channel's own test of whether its step moves anything. A move or scale begun at its
  // target has no speed: it stays on without ever changing the node (the button board's arc
  // may hold the node off the target meanwhile).
  auto pulsing = [](int state) { return state >= 1 || state == -1 || state == -2; };
  auto either = [](int state) { return state == 1 || state == -1 || state == 2 || state == -2; };
  if (popupState_ != 0 || pulsing(popLoopState_) || pulsing(shakeLoopState_) ||
      either(tintLoopState_) || (moveState_ > 0 && moveSpeed_ > 0) ||
      (scaleToState_ > 0 && scaleSpeed_ != 0) || fillToState_ > 0 || fadeOutState_ == 1 ||
      fadeOutState_ == 2 || fadeToState_ == 1 || fadeToState_ == 2 || rotateByState_ >= 1)
    return 0;
  double due = kNothingDue;
  for (float t : {popupDelay_, scaleToDelay_, fillToDelay_, fadeOutImageDelay_, fadeOutTextDelay_,
                  fadeToImageDelay_, fadeToTextDelay_})
    if (t > 0) due = std::min(due, static_cast<double>(t));
  return due;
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
  if (CountDown(popupDelay_, dt)) popupState_ = 1;
  if (CountDown(scaleToDelay_, dt)) {
    // A delayed scale-to takes the scale over from the pop-up and the pop loop.
    scaleToState_ = 1;
    popupState_ = 0;
    popLoopState_ = 0;
  }
  if (CountDown(fillToDelay_, dt)) fillToState_ = 1;
  if (CountDown(fadeOutImageDelay_, dt)) fadeOutState_ = 1;
  if (CountDown(fadeOutTextDelay_, dt)) fadeOutState_ = 2;
  if (CountDown(fadeToImageDelay_, dt)) fadeToState_ = 1;
  if (CountDown(fadeToTextDelay_, dt)) fadeToState_ = 2;
}

void Tween::StepPopup(float dt) {
  if (popupState_ == 0) return;
  const float step = maxSpeed_ * dt;
  if (popupState_ > 0) {
    const float s = StepToward(CurrentScale(), maxScale_, step);
    SetScale(s);
    if (s >= maxScale_) popupState_ = -1;
  } else {
    const float s = StepToward(CurrentScale(), baseScale_, step);
    SetScale(s);
    if (s <= baseScale_) popupState_ = 0;
  }
}

void Tween::StepPopLoop(float dt) {
  const float step = maxSpeed_ * dt;
  if (popLoopState_ >= 1) {
    const float s = StepToward(CurrentScale(), maxScale_, step);
    SetScale(s);
    if (s >= maxScale_) popLoopState_ = -1;
  } else if (popLoopState_ == -1) {
    const float s = StepToward(CurrentScale(), minScale_, step);
    SetScale(s);
    if (s <= minScale_) popLoopState_ = -2;
  } else if (popLoopState_ == -2) {
    const float s = StepToward(CurrentScale(), baseScale_, step);
    SetScale(s);
    if (s >= baseScale_) popLoopState_ = 0;
  }
}

void Tween::StepTintLoop(float dt) {
  const int s = tintLoopState_;
  if (s != 1 && s != -1 && s != 2 && s != -2) return;
  Graphic* g = (s == 1 || s == -1) ? static_cast<Graphic*>(image_.get()) : text_.get();
  if (!g) {
    tintLoopState_ = 0;
    return;
  }
  const bool towardB = s > 0;
  const Color& target = towardB ? bColor_ : aColor_;
  const float perSecond = 0.5f / tintLoopPeriod_ * dt;
  Color c = g->color;
  c.r = StepToward(c.r, target.r, std::fabs(bColor_.r - aColor_.r) * perSecond);
  c.g = StepToward(c.g, target.g, std::fabs(bColor_.g - aColor_.g) * perSecond);
  c.b = StepToward(c.b, target.b, std::fabs(bColor_.b - aColor_.b) * perSecond);
  c.a = StepToward(c.a, target.a, std::fabs(bColor_.a - aColor_.a) * perSecond);
  g->color = c;
  if (ColorDistance2(c, target) < kArrived) tintLoopState_ = -s;
}

void Tween::StepShakeLoop(float dt) {
  float from = 0, to = 0, leg = 0;
  int next = 0;
  if (shakeLoopState_ >= 1) {
    from = baseAngle_, to = leftAngle_, leg = 0.15f, next = -1;
  } else if (shakeLoopState_ == -1) {
    from = leftAngle_, to = rightAngle_, leg = 0.2f, next = -2;
  } else if (shakeLoopState_ == -2) {
    from = rightAngle_, to = baseAngle_, leg = 0.15f, next = 0;
  } else {
    return;
  }
  angleTimer_ += dt;
  const float f = std::clamp(angleTimer_ / leg, 0.0f, 1.0f);
  node()->rotation = from + (to - from) * f;
  if (angleTimer_ >= leg) {
    shakeLoopState_ = next;
    angleTimer_ = 0;
  }
}

void Tween::StepMove(float dt) {
  if (moveState_ <= 0) return;
  Node* n = node();
  if (slideX_) {
    // By the time gone rather than by steps, so it lands on the frame that ends its duration.
    slideElapsed_ += dt;
    const bool done = slideElapsed_ >= slideDuration_ - kSlideSlack;
    const float f = done ? 1 : slideElapsed_ / slideDuration_;
    n->localPosition.x = slideFromX_ + (moveTarget.x - slideFromX_) * f;
    if (done) moveState_ = 0;
    return;
  }
  n->localPosition = StepToward(n->localPosition, moveTarget, moveSpeed_ * dt);
  if ((n->localPosition - moveTarget).SqrMagnitude() < kArrived) moveState_ = 0;
}

void Tween::StepScaleTo(float dt) {
  if (scaleToState_ <= 0) return;
  const float s = StepToward(CurrentScale(), scaleTarget_, std::fabs(scaleSpeed_) * dt);
  SetScale(s);
  if (s == scaleTarget_) scaleToState_ = 0;
}

void Tween::StepFillTo(float dt) {
  if (fillToState_ <= 0) return;
  Image* img = image_.get();
  if (!img) {
    fillToState_ = 0;
    return;
  }
  img->fillAmount = StepToward(img->fillAmount, fillTarget_, std::fabs(fillSpeed_) * dt);
  if (img->fillAmount == fillTarget_) fillToState_ = 0;
}

Graphic* Tween::FadeGraphic(int state) const {
  if (state == 1) return image_.get();
  if (state == 2) return text_.get();
  return nullptr;
}

void Tween::StepFadeOut(float dt) {
  if (fadeOutState_ != 1 && fadeOutState_ != 2) return;
  Graphic* g = FadeGraphic(fadeOutState_);
  if (!g) {
    fadeOutState_ = 0;
    return;
  }
  g->enabled = true;
  g->color.a = StepToward(g->color.a, 0, fadeSpeed_ * dt);
  if (g->color.a == 0) fadeOutState_ = 0;
}

void Tween::StepFadeTo(float dt) {
  if (fadeToState_ != 1 && fadeToState_ != 2) return;
  Graphic* g = FadeGraphic(fadeToState_);
  if (!g) {
    fadeToState_ = 0;
    return;
  }
  g->enabled = true;
  g->color.a = StepToward(g->color.a, fadeTarget_, std::fabs(fadeSpeed_) * dt);
  if (g->color.a == fadeTarget_) fadeToState_ = 0;
}

void Tween::StepRotateBy(float dt) {
  if (rotateByState_ < 1) return;
  angleTimer_ += dt;
  const float f = std::clamp(angleTimer_ / rotateDuration_, 0.0f, 1.0f);
  node()->rotation = baseDegree_ + (targetDegree_ - baseDegree_) * f;
  if (angleTimer_ >= rotateDuration_) {
    rotateByState_ = -1;
    angleTimer_ = 0;
  }
}

}  // namespace cardorin
