/*
 * Moves a content node inside a view by dragging, then lets it glide or spring back. BeginDrag,
 * Drag and EndDrag come from the scene's input handling, and Update takes over when no drag is on.
 * Both phases use Overshoot to learn how far the content is past its limits, and NextChangeIn
 * reports whether frames are needed to finish the motion.
 */
#include "cardorin/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "cardorin/Node.h"

namespace cardorin {

// The content may move while it covers the view; past that it overshoots.
Vec2 ScrollView::Overshoot() const {
  if (!content) return {};
  const Node* view = node();
  Vec2 over;
  // With content of 300 in a view of 100, half is 100: position 120 overshoots by 20, -130 by -30,
  // and anything between -100 and 100 by 0.
  auto axis = [](float pos, float contentSize, float viewSize) {
    const float half = (contentSize - viewSize) * 0.5f;
    if (half <= 0) return pos;  // smaller than the view: rests centred
    if (pos > half) return pos - half;
    if (pos < -half) return pos + half;
    return 0.0f;
  };
  const float sx = content->localScale.x, sy = content->localScale.y;
  over.x = axis(content->localPosition.x, content->size.x * sx, view->size.x);
  over.y = axis(content->localPosition.y, content->size.y * sy, view->size.y);
  return over;
}

// Approaches viewSize without reaching it, keeping the sign: an overshoot of 100 in a view of 100
// gives about 35.5.
float ScrollView::RubberDelta(float overStretch, float viewSize) const {
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollView::BeginDrag() {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::Drag(Vec2 delta, float dt) {
  if (!content) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vec3& p = content->localPosition;
  p.x += delta.x;
  p.y += delta.y;
  // Past an end the content follows the finger less and less.
  const Vec2 over = Overshoot();
  // Takes the raw overshoot out and puts the damped one in its place, leaving the content at its
  // limit plus the reduced stretch.
  if (over.x != 0) p.x = p.x - over.x + RubberDelta(over.x, node()->size.x);
  if (over.y != 0) p.y = p.y - over.y + RubberDelta(over.y, node()->size.y);
  if (dt > 0) {
    const Vec2 v{delta.x / dt, delta.y / dt};
    // Averaging with the earlier velocity keeps one jerky move from setting the whole glide.
    velocity_ = velocity_ * 0.5f + v * 0.5f;
  }
}

void ScrollView::EndDrag() {
  dragging_ = false;
}

double ScrollView::NextChangeIn() const {
  if (!content || dragging_) return kNothingDue;
  const Vec2 over = Overshoot();
  const bool gliding = inertia && (velocity_.x != 0 || velocity_.y != 0);
  return over.x != 0 || over.y != 0 || gliding ? 0 : kNothingDue;
}

void ScrollView::Update(float dt) {
  if (!content || dragging_ || dt <= 0) return;
  Vec3& p = content->localPosition;
  const Vec2 over = Overshoot();
  auto settle = [&](float& pos, float overshoot, float& vel, float& spring) {
    if (overshoot != 0) {
      // Critically damped spring back inside, over about `elasticity` seconds.
      const float omega = 2.0f / std::max(elasticity, 0.01f);
      const float x = overshoot;
      const float e = std::exp(-omega * dt);
      const float temp = (spring + omega * x) * dt;
      spring = (spring - omega * temp) * e;
      const float nx = (x + temp) * e;
      pos += nx - x;
      // Snaps to the limit once very close, so that Overshoot can reach 0 and NextChangeIn stops
      // asking for frames.
      if (std::fabs(nx) < 0.01f) {
        pos -= nx;
        spring = 0;
      }
      vel = 0;
    } else if (inertia && vel != 0) {
      // The power makes the slowdown independent of frame length: decelerationRate is the share of
      // speed left after one second.
      vel *= std::pow(decelerationRate, dt);
      if (std::fabs(vel) < 1) vel = 0;
      pos += vel * dt;
    }
  };
  settle(p.x, over.x, velocity_.x, springVelocity_.x);
  settle(p.y, over.y, velocity_.y, springVelocity_.y);
}

}  // namespace cardorin
