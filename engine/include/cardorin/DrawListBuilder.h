#pragma once
// Walks the scene as it stands after a frame and lists what to draw, in order: the containers
// as they were made, each node before its children, children in sibling order. Inactive nodes
// and their subtrees are skipped; masks become clip rectangles of their descendants; outlines
// become four offset copies under the graphic; buttons tint or swap their target's picture
// while pressed or not interactable.
#include <unordered_map>
#include <vector>

#include "cardorin/DrawList.h"
#include "cardorin/ImageMesh.h"
#include "cardorin/Math.h"

namespace cardorin {

class Graphic;
class Image;
class Node;
class Scene;

class DrawListBuilder {
 public:
  // `layoutToTarget` maps the screen's layout units (origin at the centre, y up) to pixels.
  void Build(const Scene& scene, const Affine& layoutToTarget, DrawList& out);

 private:
  struct Feedback {
    Color tint{1, 1, 1, 1};
    std::shared_ptr<Sprite> sprite;  // the swapped-in picture, or null
  };
  void CollectFeedback(const Node* node);
  void Visit(const Node* node, const Affine& parentWorld, int clip);
  void EmitGraphic(const Node* node, const Affine& toTarget, int clip);
  void EmitImage(const Image& image, const Feedback* fb, const Affine& toTarget, Vec2 size,
                 Vec2 offset, const Color* override, int clip);
  int PushClip(const Node* node, const Affine& toTarget, int parentClip);

  Affine layoutToTarget_;
  DrawList* out_ = nullptr;
  std::unordered_map<const Graphic*, Feedback> feedback_;
  std::vector<MeshPoint> mesh_;
};

}  // namespace cardorin
