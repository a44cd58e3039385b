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
#include <string>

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
  Tween* ScaleTo(float duration, float scale, float delay);
  // Fades the node's image or text to alpha 0.
  Tween* FadeOut(float duration, TweenTarget target, float delay);
  Tween* FadeTo(float duration, float alpha, TweenTarget target, float delay);
  // Turns the node by `degree` from the angle it has when the channel starts.
  Tween* RotateBy(float duration, float degree, float delay);
  // Removes this component (not the node) after `delay` seconds.
  void DestroyAfter(float delay);

  void Update(float dt) override;

  // Stops the tint loop where it is.
  void StopTintLoop() { state_tintloop = 0; }
  // Whether the channel is changing the node now (its delay over, its target not yet reached;
  // a loop until it is stopped).
  bool Running(TweenChannel channel) const;
  // A sequence that ends on the first frame the channel is not running; call it once the
  // channel has started.
  Sequence Finished(TweenChannel channel);

 private:
  Task WhileRunning(TweenChannel channel);
  Task Wait(float sec, std::string type, int value);
  Task WaitNext(float period, std::string type, int value);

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
  Graphic* FadeGraphic(int state) const;
  // Takes the node's image or text as the fade's graphic; null when the node has none.
  Graphic* TakeGraphic(bool isImage);

  float maxSpeed = 5;
  float maxScale = 1.2f;
  float minScale = 0.9f;
  float baseScale = 1;
  float rightAngle = 30;
  float leftAngle = -30;
  float baseAngle = 0;
  float moveSpeed = 100;
  Vec3 moveTarget{0, 0, 0};
  float scaleSpeed = 1;
  float scaleTarget = 0;
  float fadeSpeed = 1;
  float fadeTarget = 0;
  float fillSpeed = 1;
  float fillTarget = 0;
  float rotateDuration = 1;
  float baseDegree = 0;
  float targetDegree = 360;
  Color aColor{0, 0, 0, 0};
  Color bColor{0, 0, 0, 0};
  int state_tintloop = 0;
  int state_popup = 0;
  int state_poploop = 0;
  int state_shakeloop = 0;
  int state_move = 0;
  int state_scaleto = 0;
  int state_fadeout = 0;
  int state_fadeto = 0;
  int state_fillto = 0;
  int state_rotateby = 0;
  float period_poploop = 0;
  float period_shakeloop = 0;
  float period_tintloop = 0;
  float angle_timer = 0;
  Ref<Image> image;
  Ref<Text> text;
  float timer_popup_delay = 0;
  float timer_scaleto_delay = 0;
  float timer_fillto_delay = 0;
  float timer_fadeout_image_delay = 0;
  float timer_fadeout_text_delay = 0;
  float timer_fadeto_image_delay = 0;
  float timer_fadeto_text_delay = 0;
};

}  // namespace cardorin
