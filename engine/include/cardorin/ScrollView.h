#pragma once
// Drags its content inside its own rectangle, with inertia and elastic ends.
#include "cardorin/Component.h"
#include "cardorin/Math.h"

namespace cardorin {

class ScrollView : public Component {
 public:
  Node* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  void BeginDrag();
  void Drag(Vec2 delta, float dt);  // delta in the scroll view's own units
  void EndDrag();
  void Update(float dt) override;
  // Every frame while the content glides on or springs back.
  double NextChangeIn() const override;
  bool dragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }

 private:
  // How far the content sits outside its allowed range (0 when inside).
  Vec2 Overshoot() const;
  float RubberDelta(float overStretch, float viewSize) const;
  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 springVelocity_;
};

}  // namespace cardorin
