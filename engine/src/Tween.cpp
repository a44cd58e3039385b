/*
 * Animates a node's scale, position, rotation, colour, alpha and fill. A starting call stores
 * targets and speeds, and the channel then begins at once, after a delay counted down in Update,
 * or after a wait that runs as a sequence. Update steps the channels in a fixed order, so of two
 * that write the same property the later one has the last word. Some fields are shared: pop-up and
 * pop loop use the same scale limits and speed, both fades one speed, moves and slides one target,
 * and shake and rotation one angle timer.
 */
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

// Lands exactly on the target once it is within one step, which lets callers test for arrival with
// ==. From 1 toward 1.25 in steps of 0.1 it gives 1.1, 1.2 and then 1.25.
float StepToward(float current, float target, float step) {
  if (std::fabs(target - current) <= step) return target;
  return target - current >= 0 ? current + step : current - step;
}

Vec3 StepToward(Vec3 current, Vec3 target, float step) {
  const Vec3 d = target - current;
  const float d2 = d.SqrMagnitude();
  // A distance of zero is tested by itself because a negative step skips the second test, and the
  // division below needs a distance.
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
  // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
  if (a < 0) a += 360;
  // A tiny negative angle plus 360 can round to 360 itself, which lies outside the range.
  return a >= 360 ? 0 : a;
}

// Counts a frame-counted delay down; true on the frame it runs out.
bool CountDown(float& timer, float dt) {
  // Zero means that no delay is pending, so a timer that ran out does not fire again.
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
  // This speed covers the way from scale 0 up to the maximum and back to the base in 0.35 seconds.
  // Base 1 and maximum 1.2 give 1.4 / 0.35 = 4 per second.
  maxSpeed_ = (2 * maxScale_ - bScale) / 0.35f;
  if (delay <= 0) {
    popupDelay_ = 0;
    popup_ = Leg::Out;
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
  // Twice the length of a round per second, so a round takes about half a second. With a maximum
  // of 1.2 and a minimum of 0.8 the round is 0.8 long and the speed 1.6.
  maxSpeed_ = 2 * (2 * maxScale_ - 2 * minScale_);
  StartSequence(Wait(delay, TweenChannel::PopLoop));
  return this;
}

Tween* Tween::ShakeLoop(float period, float bAngle, float lAngle, float rAngle, float delay) {
  shakeLoopPeriod_ = period;
  // The two limits keep the base angle between the ends of the swing, whatever the caller passes.
  leftAngle_ = std::max(bAngle, lAngle);
  baseAngle_ = bAngle;
  rightAngle_ = std::min(rAngle, bAngle);
  StartSequence(Wait(delay, TweenChannel::ShakeLoop));
  return this;
}

Tween* Tween::TintLoop(float period, Color a, Color b, TweenTarget target, float delay) {
  tintLoopPeriod_ = period;
  aColor_ = a;
  bColor_ = b;
  // Without the graphic no wait starts, and the stored colours have no effect.
  if (TakeGraphic(target == TweenTarget::Image))
    StartSequence(Wait(delay, TweenChannel::TintLoop, target));
  return this;
}

Tween* Tween::FillTo(float duration, float target, float delay) {
  image_ = node()->image();
  if (!image_) return this;
  fillTarget_ = std::clamp(target, 0.0f, 1.0f);
  // Measured from the fill at the call. If the fill changes during the delay, the run takes longer
  // or shorter than the duration.
  fillSpeed_ = (fillTarget_ - image_->fillAmount) / duration;
  if (delay <= 0) {
    fillToDelay_ = 0;
    fillTo_ = Run::Running;
  } else {
    fillToDelay_ = delay;
  }
  return this;
}

Tween* Tween::MoveBy(float duration, Vec3 change, float delay) {
  // StepMove reads these fields each frame, so a move that is already running turns to the new
  // target at once, before the delay is over.
  slideX_ = false;
  moveSpeed_ = change.Magnitude() / duration;
  // Taken from the position at the call, so the node's movement during the delay does not shift
  // the target.
  moveTarget_ = node()->localPosition + change;
  StartSequence(Wait(delay, TweenChannel::Move));
  return this;
}

Tween* Tween::MoveTo(float duration, Vec3 target, float delay) {
  slideX_ = false;
  moveSpeed_ = Vec3::Distance(node()->localPosition, target) / duration;
  moveTarget_ = target;
  StartSequence(Wait(delay, TweenChannel::Move));
  return this;
}

Tween* Tween::SlideXTo(float duration, float x, float delay) {
  // Its start is taken at the call, like every move's speed, so a wait of an earlier move that
  // ends later does not start it again.
  slideX_ = true;
  slideFromX_ = node()->localPosition.x;
  slideElapsed_ = 0;
  slideDuration_ = duration;
  // A slide uses the x alone; StepMove leaves the node's y and z as they are.
  moveTarget_ = {x, 0, 0};
  StartSequence(Wait(delay, TweenChannel::Move));
  return this;
}

Tween* Tween::ScaleTo(float duration, float scale, float delay) {
  scaleTarget_ = scale;
  // The sign does not matter: StepScaleTo takes the magnitude, and NextChangeIn asks just whether
  // it is zero.
  scaleSpeed_ = (CurrentScale() - scale) / duration;
  if (delay <= 0) {
    scaleToDelay_ = 0;
    // Unlike the delayed start in RunDelays, this one leaves a pop-up or pop loop running.
    scaleTo_ = Run::Running;
  } else {
    scaleToDelay_ = delay;
  }
  return this;
}

// Looks the graphic up again at each start and keeps it in image_ or text_, where FadeGraphic
// finds it during the frame steps. Callers start nothing when it returns null.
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
  // Image and text have a timer each, so both can wait at the same time, but they share the speed
  // and the running state.
  float& timer = isImage ? fadeOutImageDelay_ : fadeOutTextDelay_;
  if (delay <= 0) {
    fadeOut_ = Run::Running;
    fadeOutTarget_ = target;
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
    fadeTo_ = Run::Running;
    fadeToTarget_ = target;
    timer = 0;
  } else {
    timer = delay;
  }
  return this;
}

Tween* Tween::RotateBy(float duration, float degree, float delay) {
  rotateDuration_ = duration;
  // Holds the relative turn until Wait makes it an absolute end angle.
  targetDegree_ = degree;
  StartSequence(Wait(delay, TweenChannel::RotateBy));
  return this;
}

void Tween::DestroyAfter(float delay) {
  Destroy(this, delay);
}

// A channel still in its delay counts as not running, and so does a loop that rests between two
// rounds or a rotation that is done.
bool Tween::Running(TweenChannel channel) const {
  switch (channel) {
    case TweenChannel::Popup:
      return popup_ != Leg::Idle;
    case TweenChannel::PopLoop:
      return popLoop_ != Leg::Idle;
    case TweenChannel::TintLoop:
      return tintLoop_ != TintWay::Idle;
    case TweenChannel::ShakeLoop:
      return shakeLoop_ != Leg::Idle;
    case TweenChannel::Move:
      return move_ == Run::Running;
    case TweenChannel::ScaleTo:
      return scaleTo_ == Run::Running;
    case TweenChannel::FillTo:
      return fillTo_ == Run::Running;
    case TweenChannel::FadeOut:
      return fadeOut_ == Run::Running;
    case TweenChannel::FadeTo:
      return fadeTo_ == Run::Running;
    case TweenChannel::RotateBy:
      return rotateBy_ == Run::Running;
  }
  return false;
}

// Follows Running, so the wait ends at its first check when the channel has not begun yet. Ask for
// it once the channel is under way.
Sequence Tween::Finished(TweenChannel channel) {
  return StartSequence(WhileRunning(channel));
}

Task Tween::WhileRunning(TweenChannel channel) {
  // The reference is tested again after each frame, since the tween may be destroyed while this
  // coroutine is suspended.
  Ref<Tween> self(this);
  while (self && self->Running(channel)) co_await NextFrame{};
}

// ---- The channels' starts through a wait ----

Task Tween::Wait(float sec, TweenChannel channel, TweenTarget target) {
  Ref<Tween> self(this);
  co_await Seconds{sec};
  if (!self) co_return;  // the component went before its node
  switch (channel) {
    case TweenChannel::PopLoop:
      // The loop takes the scale over from a pop-up that is still running.
      popup_ = Leg::Idle;
      popLoop_ = Leg::Out;
      // The first round begins right here, and WaitNext starts the later ones a period apart.
      StartSequence(WaitNext(popLoopPeriod_, channel));
      break;
    case TweenChannel::ShakeLoop:
      angleTimer_ = 0;
      shakeLoop_ = Leg::Out;
      StartSequence(WaitNext(shakeLoopPeriod_, channel));
      break;
    case TweenChannel::TintLoop:
      tintLoop_ = TintWay::TowardB;
      tintTarget_ = target;
      break;
    case TweenChannel::Move:
      // The node becomes active when the delay ends, not at the call.
      node()->SetActive(true);
      move_ = Run::Running;
      break;
    case TweenChannel::RotateBy:
      rotateBy_ = Run::Running;
      baseDegree_ = Angle360(node()->rotation);
      // From a rotation of -90, folded to 270, a turn of 180 ends at 450. StepRotateBy can pass
      // 360 that way without jumping back.
      targetDegree_ = baseDegree_ + targetDegree_;
      angleTimer_ = 0;
      break;
    default:  // the other channels count their delays down frame by frame
      break;
  }
}

Task Tween::WaitNext(float period, TweenChannel channel) {
  Ref<Tween> self(this);
  // The loop has no exit but the end of the tween.
  for (;;) {
    co_await Seconds{period};
    if (!self) co_return;
    if (channel == TweenChannel::PopLoop) popLoop_ = Leg::Out;
    if (channel == TweenChannel::ShakeLoop) shakeLoop_ = Leg::Out;
  }
}

// ---- Frame update ----

float Tween::CurrentScale() const {
  // Reads x alone while SetScale writes all three axes, so a node with unequal axes becomes
  // uniform at the first step.
  return node()->localScale.x;
}

void Tween::SetScale(float s) {
  node()->localScale = {s, s, s};
}

// Gives 0 when the test below finds a channel at work, otherwise the shortest delay that Update
// counts down, otherwise kNothingDue. Pending delays of 0.5 and 0.2 give 0.2. Waits that run as
// sequences are not counted here.
double Tween::NextChangeIn() const {
  // Each channel's own test of whether its step moves anything. A move or scale begun at its
  // target has no speed: it stays on without ever changing the node (the button board's arc
  // may hold the node off the target meanwhile).
  if (popup_ != Leg::Idle || popLoop_ != Leg::Idle || shakeLoop_ != Leg::Idle ||
      tintLoop_ != TintWay::Idle || (move_ == Run::Running && moveSpeed_ > 0) ||
      (scaleTo_ == Run::Running && scaleSpeed_ != 0) || fillTo_ == Run::Running ||
      fadeOut_ == Run::Running || fadeTo_ == Run::Running || rotateBy_ == Run::Running)
    return 0;
  double due = kNothingDue;
  for (float t : {popupDelay_, scaleToDelay_, fillToDelay_, fadeOutImageDelay_, fadeOutTextDelay_,
                  fadeToImageDelay_, fadeToTextDelay_})
    if (t > 0) due = std::min(due, static_cast<double>(t));
  return due;
}

void Tween::Update(float dt) {
  // Delays go first, so a channel whose delay ends in this frame also takes its first step in it.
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
  // Tested before the scale-to: when both delays end in the same frame, the pop-up is started here
  // and stopped again below.
  if (CountDown(popupDelay_, dt)) popup_ = Leg::Out;
  if (CountDown(scaleToDelay_, dt)) {
    // A delayed scale-to takes the scale over from the pop-up and the pop loop.
    scaleTo_ = Run::Running;
    popup_ = Leg::Idle;
    popLoop_ = Leg::Idle;
  }
  if (CountDown(fillToDelay_, dt)) fillTo_ = Run::Running;
  // Each graphic has its own delay; the one that runs out last takes the channel.
  for (TweenTarget t : {TweenTarget::Image, TweenTarget::Text}) {
    // When both run out in the same frame, the text comes second and takes the channel.
    const bool image = t == TweenTarget::Image;
    if (CountDown(image ? fadeOutImageDelay_ : fadeOutTextDelay_, dt)) {
      fadeOut_ = Run::Running;
      fadeOutTarget_ = t;
    }
    if (CountDown(image ? fadeToImageDelay_ : fadeToTextDelay_, dt)) {
      fadeTo_ = Run::Running;
      fadeToTarget_ = t;
    }
  }
}

void Tween::StepPopup(float dt) {
  if (popup_ == Leg::Idle) return;
  const float step = maxSpeed_ * dt;
  if (popup_ == Leg::Out) {
    const float s = StepToward(CurrentScale(), maxScale_, step);
    SetScale(s);
    // StepToward does not overshoot, so this is met exactly at the maximum. A node that was
    // already larger turns back after one step.
    if (s >= maxScale_) popup_ = Leg::Back;
  } else {
    const float s = StepToward(CurrentScale(), baseScale_, step);
    SetScale(s);
    if (s <= baseScale_) popup_ = Leg::Idle;
  }
}

// A round goes up to the maximum, down to the minimum and up to the base, then rests until
// WaitNext sets Out again. At most one leg ends per frame, and what is left of that frame's step
// is dropped.
void Tween::StepPopLoop(float dt) {
  const float step = maxSpeed_ * dt;
  if (popLoop_ == Leg::Out) {
    const float s = StepToward(CurrentScale(), maxScale_, step);
    SetScale(s);
    if (s >= maxScale_) popLoop_ = Leg::Across;
  } else if (popLoop_ == Leg::Across) {
    const float s = StepToward(CurrentScale(), minScale_, step);
    SetScale(s);
    if (s <= minScale_) popLoop_ = Leg::Back;
  } else if (popLoop_ == Leg::Back) {
    const float s = StepToward(CurrentScale(), baseScale_, step);
    SetScale(s);
    if (s >= baseScale_) popLoop_ = Leg::Idle;
  }
}

void Tween::StepTintLoop(float dt) {
  if (tintLoop_ == TintWay::Idle) return;
  Graphic* g = FadeGraphic(tintTarget_);
  if (!g) {
    tintLoop_ = TintWay::Idle;
    return;
  }
  const bool towardB = tintLoop_ == TintWay::TowardB;
  const Color& target = towardB ? bColor_ : aColor_;
  // The share of the colour difference covered in this frame. With a period of 1 and a dt of 0.1
  // it is 0.05, so one way takes 20 frames or 2 seconds, twice the period.
  const float perSecond = 0.5f / tintLoopPeriod_ * dt;
  Color c = g->color;
  c.r = StepToward(c.r, target.r, std::fabs(bColor_.r - aColor_.r) * perSecond);
  c.g = StepToward(c.g, target.g, std::fabs(bColor_.g - aColor_.g) * perSecond);
  c.b = StepToward(c.b, target.b, std::fabs(bColor_.b - aColor_.b) * perSecond);
  c.a = StepToward(c.a, target.a, std::fabs(bColor_.a - aColor_.a) * perSecond);
  g->color = c;
  if (ColorDistance2(c, target) < kArrived)
    tintLoop_ = towardB ? TintWay::TowardA : TintWay::TowardB;
}

void Tween::StepShakeLoop(float dt) {
  // Legs are timed, not stepped by speed, so a round lasts 0.15 + 0.2 + 0.15 = 0.5 seconds for
  // small and large angles alike, apart from rounding up to whole frames.
  float from = 0, to = 0, leg = 0;
  Leg next = Leg::Idle;
  if (shakeLoop_ == Leg::Out) {
    from = baseAngle_, to = leftAngle_, leg = 0.15f, next = Leg::Across;
  } else if (shakeLoop_ == Leg::Across) {
    from = leftAngle_, to = rightAngle_, leg = 0.2f, next = Leg::Back;
  } else if (shakeLoop_ == Leg::Back) {
    from = rightAngle_, to = baseAngle_, leg = 0.15f, next = Leg::Idle;
  } else {
    return;
  }
  angleTimer_ += dt;
  const float f = std::clamp(angleTimer_ / leg, 0.0f, 1.0f);
  node()->rotation = from + (to - from) * f;
  if (angleTimer_ >= leg) {
    shakeLoop_ = next;
    angleTimer_ = 0;
  }
}

void Tween::StepMove(float dt) {
  if (move_ != Run::Running) return;
  Node* n = node();
  if (slideX_) {
    // By the time gone rather than by steps, so it lands on the frame that ends its duration.
    slideElapsed_ += dt;
    const bool done = slideElapsed_ >= slideDuration_ - kSlideSlack;
    // With a duration of 0, done is true at the first step and the division is not reached.
    const float f = done ? 1 : slideElapsed_ / slideDuration_;
    n->localPosition.x = slideFromX_ + (moveTarget_.x - slideFromX_) * f;
    if (done) move_ = Run::Idle;
    return;
  }
  n->localPosition = StepToward(n->localPosition, moveTarget_, moveSpeed_ * dt);
  if ((n->localPosition - moveTarget_).SqrMagnitude() < kArrived) move_ = Run::Idle;
}

void Tween::StepScaleTo(float dt) {
  if (scaleTo_ != Run::Running) return;
  const float s = StepToward(CurrentScale(), scaleTarget_, std::fabs(scaleSpeed_) * dt);
  SetScale(s);
  // The exact comparison works because StepToward returns the target itself when it arrives.
  if (s == scaleTarget_) scaleTo_ = Run::Idle;
}

void Tween::StepFillTo(float dt) {
  if (fillTo_ != Run::Running) return;
  Image* img = image_.get();
  // The image can go away after FillTo took it; the channel then ends.
  if (!img) {
    fillTo_ = Run::Idle;
    return;
  }
  img->fillAmount = StepToward(img->fillAmount, fillTarget_, std::fabs(fillSpeed_) * dt);
  if (img->fillAmount == fillTarget_) fillTo_ = Run::Idle;
}

Graphic* Tween::FadeGraphic(TweenTarget target) const {
  if (target == TweenTarget::Image) return image_.get();
  return text_.get();
}

void Tween::StepFadeOut(float dt) {
  if (fadeOut_ != Run::Running) return;
  Graphic* g = FadeGraphic(fadeOutTarget_);
  if (!g) {
    fadeOut_ = Run::Idle;
    return;
  }
  // The graphic is switched on at each step and stays enabled at alpha 0 when the fade ends.
  g->enabled = true;
  g->color.a = StepToward(g->color.a, 0, fadeSpeed_ * dt);
  if (g->color.a == 0) fadeOut_ = Run::Idle;
}

void Tween::StepFadeTo(float dt) {
  if (fadeTo_ != Run::Running) return;
  Graphic* g = FadeGraphic(fadeToTarget_);
  if (!g) {
    fadeTo_ = Run::Idle;
    return;
  }
  g->enabled = true;
  g->color.a = StepToward(g->color.a, fadeTarget_, std::fabs(fadeSpeed_) * dt);
  if (g->color.a == fadeTarget_) fadeTo_ = Run::Idle;
}

void Tween::StepRotateBy(float dt) {
  if (rotateBy_ != Run::Running) return;
  angleTimer_ += dt;
  const float f = std::clamp(angleTimer_ / rotateDuration_, 0.0f, 1.0f);
  node()->rotation = baseDegree_ + (targetDegree_ - baseDegree_) * f;
  if (angleTimer_ >= rotateDuration_) {
    // Done counts as not running, just like Idle, and the next RotateBy sets Running again.
    rotateBy_ = Run::Done;
    angleTimer_ = 0;
  }
}

}  // namespace cardorin
