#pragma once
// The game's one tween component. A node that has to pop, pulse, move, shrink, fade, fill, tint,
// shake or spin carries a Tween; its owner calls an operation and the component changes the
// node frame by frame, at a constant rate, until the target is reached.
//
// Ten independent channels (TweenChannel): pop-up, pop loop, tint loop, shake loop, move,
// scale-to, fill, fade-out, fade-to and rotate-by. Speeds and targets are worked out at the call.
// Every operation but DestroyAfter returns the component, so calls chain:
//
//   label->AddComponent<Tween>()->MoveBy(1, {0, 20, 0}, 0)->FadeOut(0.75f, TweenTarget::Text, 0);
//
// A sequence waits for a channel with `co_await tween->Finished(TweenChannel::Move);`.

#include "cardorin/Component.h"
#include "cardorin/Image.h"
#include "cardorin/Math.h"
#include "cardorin/Object.h"
#include "cardorin/Sequence.h"
#include "cardorin/Text.h"

namespace cardorin {

// The graphic a fade or tint changes: the node's image or its text.
enum class TweenTarget { Image, Text };

enum class TweenChannel {
  Popup,
  PopLoop,
  TintLoop,
  ShakeLoop,
  Move,
  ScaleTo,
  FillTo,
  FadeOut,
  FadeTo,
  RotateBy
};

class Tween : public Component {
 public:
  // Grows from the current scale to max(bScale, mScale), then settles at bScale.
  Tween* Popup(float delay, float bScale, float mScale);
  // A pulse (peak, trough, base) of 0.5 s every `period` seconds, for as long as the node lives.
  Tween* PopLoop(float period, float bScale, float mScale, float nScale, float delay);
  // A wobble (base, left, right, base) of 0.5 s every `period` seconds.
  Tween* ShakeLoop(float period, float bAngle, float lAngle, float rAngle, float delay);
  // Tints the node's image or text back and forth between a and b, 2 x period each way.
  Tween* TintLoop(float period, Color a, Color b, TweenTarget target, float delay);
  // Moves the image's fill amount to `target` (clamped to 0..1).
  Tween* FillTo(float duration, float target, float delay);
  Tween* MoveBy(float duration, Vec3 change, float delay);
  Tween* MoveTo(float duration, Vec3 target, float delay);
  // Slides along x alone to `x` in exactly `duration` at a constant rate, leaving y and z to
  // whoever else sets them (the row arc lifts the action buttons as they slide). It is the move
  // channel: a later move replaces it.
  Tween* SlideXTo(float duration, float x, float delay);
  Tween* ScaleTo(float duration, float scale, float delay);
  // Fades the node's image or text to alpha 0.
  Tween* FadeOut(float duration, TweenTarget target, float delay);
  Tween* FadeTo(float duration, float alpha, TweenTarget target, float delay);
  // Turns the node by `degree` from the angle it has when the channel starts.
  Tween* RotateBy(float duration, float degree, float delay);
  // Removes this component (not the node) after `delay` seconds.
  void DestroyAfter(float delay);

  void Update(float dt) override;
  // Every frame while a channel runs; the end of the first delay still counting otherwise.
  double NextChangeIn() const override;

  // Stops the tint loop where it is.
  void StopTintLoop() { tintLoop_ = TintWay::Idle; }
  // Whether the channel is changing the node now (its delay over, its target not yet reached;
  // a loop until it is stopped).
  bool Running(TweenChannel channel) const;
  // A sequence that ends on the first frame the channel is not running; call it once the
  // channel has started.
  Sequence Finished(TweenChannel channel);

 private:
  // Where a pop-up, a pulse or a wobble is: out to its peak, across to its trough, back to its
  // base (a pop-up goes out and back).
  enum class Leg { Idle, Out, Across, Back };
  // Which way a tint loop is going.
  enum class TintWay { Idle, TowardB, TowardA };
  // A channel that runs once to its target; a rotation marks that it has run.
  enum class Run { Idle, Running, Done };

  Task WhileRunning(TweenChannel channel);
  // Starts a channel after `sec` seconds; a tint loop on `target`.
  Task Wait(float sec, TweenChannel channel, TweenTarget target = TweenTarget::Image);
  // Starts the pulse or the wobble again every `period` seconds.
  Task WaitNext(float period, TweenChannel channel);

  float CurrentScale() const;
  void SetScale(float s);
  void RunDelays(float dt);
  void StepPopup(float dt);
  void StepPopLoop(float dt);
  void StepTintLoop(float dt);
  void StepShakeLoop(float dt);
  void StepMove(float dt);
  void StepScaleTo(float dt);
  void StepFillTo(float dt);
  void StepFadeOut(float dt);
  void StepFadeTo(float dt);
  void StepRotateBy(float dt);
  Graphic* FadeGraphic(TweenTarget target) const;
  // Takes the node's image or text as the fade's graphic; null when the node has none.
  Graphic* TakeGraphic(bool isImage);

  float maxSpeed_ = 5;
  float maxScale_ = 1.2f;
  float minScale_ = 0.9f;
  float baseScale_ = 1;
  float rightAngle_ = 30;
  float leftAngle_ = -30;
  float baseAngle_ = 0;
  float moveSpeed_ = 100;
  Vec3 moveTarget_{0, 0, 0};
  float scaleSpeed_ = 1;
  float scaleTarget_ = 0;
  float fadeSpeed_ = 1;
  float fadeTarget_ = 0;
  float fillSpeed_ = 1;
  float fillTarget_ = 0;
  float rotateDuration_ = 1;
  float baseDegree_ = 0;
  float targetDegree_ = 360;
  Color aColor_{0, 0, 0, 0};
  Color bColor_{0, 0, 0, 0};
  TintWay tintLoop_ = TintWay::Idle;
  TweenTarget tintTarget_ = TweenTarget::Image;
  Leg popup_ = Leg::Idle;
  Leg popLoop_ = Leg::Idle;
  Leg shakeLoop_ = Leg::Idle;
  Run move_ = Run::Idle;
  bool slideX_ = false;  // the move is a slide along x (SlideXTo)
  float slideFromX_ = 0, slideElapsed_ = 0, slideDuration_ = 0;
  Run scaleTo_ = Run::Idle;
  Run fadeOut_ = Run::Idle;
  TweenTarget fadeOutTarget_ = TweenTarget::Image;
  Run fadeTo_ = Run::Idle;
  TweenTarget fadeToTarget_ = TweenTarget::Image;
  Run fillTo_ = Run::Idle;
  Run rotateBy_ = Run::Idle;
  float popLoopPeriod_ = 0;
  float shakeLoopPeriod_ = 0;
  float tintLoopPeriod_ = 0;
  float angleTimer_ = 0;
  Ref<Image> image_;
  Ref<Text> text_;
  float popupDelay_ = 0;
  float scaleToDelay_ = 0;
  float fillToDelay_ = 0;
  float fadeOutImageDelay_ = 0;
  float fadeOutTextDelay_ = 0;
  float fadeToImageDelay_ = 0;
  float fadeToTextDelay_ = 0;
};

}  // namespace cardorin
