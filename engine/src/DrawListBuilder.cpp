/*
 * Turns the scene's node tree into a flat list of draw commands, vertices, texts and clip
 * rectangles. Build walks the containers twice: CollectFeedback first records how buttons change
 * their target graphics, then Visit emits each shown node before its children, carrying the world
 * matrix and the clip index down. PushClip narrows the clip for a mask's children, and EmitGraphic
 * adds outlines and passes images on to EmitImage. The out_, feedback_ and mesh_ members are
 * working state for a single Build.
 */
#include "cardorin/DrawListBuilder.h"

#include <algorithm>

#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Mask.h"
#include "cardorin/Node.h"
#include "cardorin/Outline.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The four copies of an outline, each moved by the effect distance on both axes.
constexpr float kOutlineSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

void DrawListBuilder::Build(const Scene& scene, const Affine& layoutToTarget, DrawList& out) {
  out.Clear();
  out_ = &out;
  layoutToTarget_ = layoutToTarget;
  feedback_.clear();
  // Feedback must be complete before anything is emitted, because a button may target a graphic
  // that Visit reaches earlier than the button itself.
  for (const Node* c : scene.Containers()) CollectFeedback(c);
  for (const Node* c : scene.Containers()) Visit(c, Affine{}, -1);
  out_ = nullptr;
}

void DrawListBuilder::CollectFeedback(const Node* node) {
  if (!node->activeSelf()) return;
  for (const Button* b : node->GetComponents<Button>()) {
    if (!b->enabled || b->transition == ButtonTransition::None) continue;
    const Graphic* target = b->targetGraphic;
    // A button without a target of its own acts on the image of its node.
    if (!target) target = node->image();
    if (!target) continue;
    Feedback fb;
    // Disabled wins over pressed, so a button switched off while held down shows its disabled
    // look.
    const bool disabled = !b->interactable;
    const bool pressed = !disabled && b->pressed;
    if (b->transition == ButtonTransition::ColorTint) {
      fb.tint = disabled ? b->disabledColor : pressed ? b->pressedColor : b->normalColor;
    } else {
      fb.sprite = disabled ? b->disabledSprite : pressed ? b->pressedSprite : nullptr;
    }
    // When several buttons share a target, the one visited last decides its look.
    feedback_[target] = fb;
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) CollectFeedback(node->Child(i));
}

void DrawListBuilder::Visit(const Node* node, const Affine& parentWorld, int clip) {
  if (!node->activeSelf()) return;
  const Affine world = parentWorld * node->LocalMatrix();
  const Affine toTarget = layoutToTarget_ * world;
  const Mask* mask = node->GetComponent<Mask>();
  // The mask's own graphic is emitted under the clip from above, not under the one it sets for its
  // children. An enabled mask may hide it.
  if (!mask || mask->showMaskGraphic || !mask->enabled) EmitGraphic(node, toTarget, clip);
  int childClip = clip;
  if (mask && mask->enabled) {
    childClip = PushClip(node, toTarget, clip);
    if (childClip == -2) return;  // nothing of the subtree can show
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) Visit(node->Child(i), world, childClip);
}

// Returns the index of the new clip, or -2 when nothing is left to show. This differs from -1,
// which Visit passes for no clip at all.
int DrawListBuilder::PushClip(const Node* node, const Affine& toTarget, int parentClip) {
  const float hw = node->size.x * 0.5f, hh = node->size.y * 0.5f;
  // Starts inside out, so the first corner sets all four sides. The result is the upright box
  // around the corners, so a rotated mask clips to more than its own shape.
  ClipRect r{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 corner : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{-hw, hh}, Vec2{hw, hh}}) {
    const Vec2 p = toTarget.Apply(corner);
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
  }
  if (parentClip >= 0) {
    // This reference must not be used after the push_back below, which may move the vector's
    // storage.
    const ClipRect& p = out_->clips[parentClip];
    r = {std::max(r.x0, p.x0), std::max(r.y0, p.y0), std::min(r.x1, p.x1), std::min(r.y1, p.y1)};
  }
  if (r.Empty()) return -2;
  out_->clips.push_back(r);
  return static_cast<int>(out_->clips.size()) - 1;
}

void DrawListBuilder::EmitGraphic(const Node* node, const Affine& toTarget, int clip) {
  const Graphic* g = node->graphic();
  if (!g || !g->enabled) return;
  auto it = feedback_.find(g);
  const Feedback* fb = it == feedback_.end() ? nullptr : &it->second;
  Color color = g->color;
  if (fb) color = Multiply(color, fb->tint);
  color.a *= g->fadeAlpha;
  // Leaves before the outlines too, as their alpha is multiplied by this one.
  if (color.a <= 0) return;

  const Image* image = dynamic_cast<const Image*>(g);
  const Text* text = dynamic_cast<const Text*>(g);
  auto emit = [&](Vec2 offset, Color c) {
    if (image) {
      EmitImage(*image, fb, toTarget, node->size, offset, &c, clip);
    } else if (text && !text->text.empty()) {
      out_->texts.push_back({text, toTarget, node->size, offset, c});
      DrawCommand cmd;
      cmd.clip = clip;
      cmd.text = static_cast<int>(out_->texts.size()) - 1;
      out_->commands.push_back(cmd);
    }
  };
  // Outlines enter the list ahead of their graphic. A distance of (2, 3) gives copies at (2, 3),
  // (2, -3), (-2, 3) and (-2, -3).
  for (const Outline* o : node->GetComponents<Outline>()) {
    if (!o->enabled) continue;
    Color oc = o->effectColor;
    oc.a *= color.a;  // the outline fades with its graphic
    if (oc.a <= 0) continue;
    for (const auto& s : kOutlineSigns)
      emit({o->effectDistance.x * s[0], o->effectDistance.y * s[1]}, oc);
  }
  emit({0, 0}, color);
}

void DrawListBuilder::EmitImage(const Image& image, const Feedback* fb, const Affine& toTarget,
                                Vec2 size, Vec2 offset, const Color* color, int clip) {
  // A button's sprite replaces the image's own, and without one the image keeps its sprite.
  std::shared_ptr<Sprite> sprite = fb && fb->sprite ? fb->sprite : image.sprite;
  mesh_.clear();
  AppendImageMesh(sprite.get(), image.type, image.fillAmount, size, mesh_);
  if (mesh_.empty()) return;
  DrawCommand cmd;
  cmd.sprite = std::move(sprite);
  // Taken before the vertices are appended, so it marks where this command's run begins. The
  // offset is added in node space and therefore scales and turns with the node.
  cmd.firstVertex = out_->vertices.size();
  cmd.vertexCount = mesh_.size();
  cmd.clip = clip;
  for (const MeshPoint& m : mesh_)
    out_->vertices.push_back({toTarget.Apply(m.position + offset), m.uv, *color});
  out_->commands.push_back(std::move(cmd));
}

}  // namespace cardorin
