#pragma once
// A node of the one 2D UI scene: a name, a parent, ordered children (a later sibling draws on
// top), a local transform (position is the centre, in the parent's layout units), a size, an
// active flag, and components. At most one graphic (image or text) per node.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cardorin/Component.h"
#include "cardorin/Math.h"
#include "cardorin/Object.h"

namespace cardorin {

class Graphic;
class Image;
class Text;
class Scene;

class Node : public Object {
 public:
  // A new node without a parent, in the current scene.
  static Node* Create(const std::string& name = "New Node");
  ~Node() override;

  std::string name;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float rotation = 0;  // about the axis facing the viewer, degrees
  Vec2 size{100, 100};

  Scene* scene() const { return scene_; }
  Node* parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  std::vector<Node*> Children() const;
  Node* FindChild(const std::string& childName) const;
  int SiblingIndex() const;
  bool IsDescendantOf(const Node* ancestor) const;  // true for itself too

  // Attaches under `newParent` (null: a root of the scene). With `worldPositionStays` the node
  // keeps its place, rotation and scale on the screen; otherwise it keeps its local values.
  void SetParent(Node* newParent, bool worldPositionStays = false);
  void SetAsLastSibling();

  bool activeSelf() const { return active_; }
  void SetActive(bool active);
  bool ActiveInHierarchy() const;  // visible: it and all its ancestors are active
  bool destroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_base_of_v<Graphic, T>) {
      if (graphic()) return nullptr;  // one graphic per node
    }
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) out.push_back(t);
    return out;
  }
  // This node's and its descendants' components of type T, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  void RemoveComponentNow(Component* c);

  Graphic* graphic() const;
  Image* image() const;
  Text* text() const;

  Affine LocalMatrix() const;
  Affine WorldMatrix() const;  // to the screen's layout units, origin at its centre
  Vec2 WorldPosition() const;
  float WorldRotation() const;
  std::string Path() const;  // "BasePanel/DealBoard", "[k]" for a later sibling of one name

 private:
  friend class Scene;
  explicit Node(Scene* scene, std::string name);
  void Attach(std::unique_ptr<Component> c);
  std::unique_ptr<Node> Detach();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The sequences started on this node (ended ones are pruned as new ones come).
  std::vector<std::shared_ptr<SequenceState>> sequences_;
  bool active_ = true;
  bool destroyPending_ = false;
};

// Destroys the node and its subtree at the end of this frame, or `delay` seconds later.
void Destroy(Node* node, float delay = 0);
// Removes a component from its node at the end of this frame, or `delay` seconds later.
void Destroy(Component* component, float delay = 0);

}  // namespace cardorin
