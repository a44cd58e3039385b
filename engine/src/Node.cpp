/*
 * Keeps the node tree: ownership, order among siblings, components and transforms. A parent owns
 * its children and the scene owns the nodes without a parent, so code that looks for a node's
 * siblings picks one of these two lists. Changes to the tree or to the components are reported
 * through TreeChanged. World values are not stored but multiplied together from the local ones at
 * each request.
 */
#include "cardorin/Node.h"

#include <algorithm>

#include "cardorin/Image.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin {

Node* Node::Create(const std::string& name) {
  return Scene::Current()->CreateNode(name);
}

Node::Node(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

Node::~Node() {
  // Children first, so every component sees its node whole when it goes.
  children_.clear();
  for (auto& c : components_) {
    // A component already marked dead gets no OnDestroy here.
    if (c->Alive()) c->OnDestroy();
    c->MarkDead();
  }
  components_.clear();
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

Node* Node::FindChild(const std::string& childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// A node counts as its own descendant, which SetParent relies on to refuse a node as its own
// parent.
bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

std::unique_ptr<Node> Node::Detach() {
  scene_->TreeChanged(true);
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  // Ownership moves out before the erase, which would otherwise delete this very node. The caller
  // must keep the returned pointer or the node is destroyed.
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  // Moving a node under itself or its own descendant would close a loop and cut it off from the
  // scene.
  if (newParent == parent_ || (newParent && newParent->IsDescendantOf(this))) return;
  // Must be read before Detach, which clears parent_ and with it the old parent's share of the
  // matrix.
  const Affine world = WorldMatrix();
  std::unique_ptr<Node> self = Detach();
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  if (!worldPositionStays) return;
  const Affine parentWorld = newParent ? newParent->WorldMatrix() : Affine{};
  // Undoes the new parent's transform: a node at world x 10 under a plain parent at x 4 gets local
  // x 6. Only x, y, rotation and the x and y scale are recomputed, so z values stay.
  const Affine local = parentWorld.Inverse() * world;
  localPosition = {local.tx, local.ty, localPosition.z};
  rotation = local.RotationDegrees();
  const Vec2 s = local.Scale();
  localScale = {s.x, s.y, localScale.z};
}

void Node::SetAsLastSibling() {
  scene_->TreeChanged(false);
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  // Moves this node to the end and keeps the others in order: A, B, C becomes B, C, A when A is
  // moved.
  std::rotate(it, it + 1, list.end());
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  scene_->TreeChanged(true);
  // Switching off drops the sequences under this node, and switching on again does not bring them
  // back.
  if (!active) scene_->DropSequencesUnder(this);
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::Attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  components_.push_back(std::move(c));
  scene_->TreeChanged(false);
}

void Node::RemoveComponentNow(Component* c) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Taken off the list before OnDestroy, so the component is no longer among the node's components
  // by then, yet stays alive until this method returns.
  std::unique_ptr<Component> gone = std::move(*it);
  components_.erase(it);
  scene_->TreeChanged(false);
  if (gone->Alive()) gone->OnDestroy();
  gone->MarkDead();
}

Graphic* Node::graphic() const {
  return GetComponent<Graphic>();
}
Image* Node::image() const {
  return GetComponent<Image>();
}
Text* Node::text() const {
  return GetComponent<Text>();
}

Affine Node::LocalMatrix() const {
  return Affine::Trs({localPosition.x, localPosition.y}, rotation, {localScale.x, localScale.y});
}

Affine Node::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each parent's matrix goes on the left, so the node's own transform applies first and the
  // outermost one last.
  for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec2 Node::WorldPosition() const {
  const Affine m = WorldMatrix();
  return {m.tx, m.ty};
}

float Node::WorldRotation() const {
  return WorldMatrix().RotationDegrees();
}

std::string Node::Path() const {
  std::string segment = name;
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  // Earlier siblings of the same name add an index: of two nodes called Item, the first is "Item"
  // and the second "Item[1]".
  int sameBefore = 0;
  for (auto& s : list) {
    if (s.get() == this) break;
    if (s->name == name) ++sameBefore;
  }
  if (sameBefore > 0) segment += "[" + std::to_string(sameBefore) + "]";
  return parent_ ? parent_->Path() + "/" + segment : segment;
}

// The node's scene carries out the removal and receives the delay. A null node is ignored.
void Destroy(Node* node, float delay) {
  if (node) node->scene()->Destroy(node, delay);
}

void Destroy(Component* component, float delay) {
  if (component && component->node()) component->node()->scene()->Destroy(component, delay);
}

}  // namespace cardorin
