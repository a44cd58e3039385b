/*
 * Reaches the scene through the component's node, giving a null scene or an empty Sequence while
 * there is no node.
 */
#include "cardorin/Component.h"

#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace cardorin {

Scene* Component::scene() const {
  return node_ ? node_->scene() : nullptr;
}

Sequence Component::StartSequence(Task task) {
  return node_ ? node_->scene()->Start(node_, std::move(task)) : Sequence();
}

}  // namespace cardorin
