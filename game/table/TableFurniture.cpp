/*
 * Turns a wallet announcement's cause into a place and a manner of moving, and carries such a move
 * out through the node's own tween.
 */
#include "TableFurniture.h"

#include "cardorin/Node.h"
#include "cardorin/Tween.h"

namespace cardorin {

std::optional<FurniturePlace> FurniturePlaceFor(const std::string& cause) {
  if (cause == "deal") return FurniturePlace{true, true};
  if (cause == "resume") return FurniturePlace{true, false};
  if (cause == "round") return FurniturePlace{false, true};
  return std::nullopt;
}

void MoveNode(Node* node, Vec3 target, bool animated) {
  if (!node) return;
  if (!animated) node->localPosition = target;
  // Without a Tween, an animated move leaves the node where it is.
  if (Tween* a = node->GetComponent<Tween>()) a->MoveTo(0.5f, target, 0);
}

}  // namespace cardorin
