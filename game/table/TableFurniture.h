#pragma once
// The chip tray, the deal button, the bet spot and the action buttons move with the round as the
// wallet announces it: out of the way (or, for the action buttons, in) when the stake is dealt,
// at once when a round is put back at start, and back when the table is cleared.
#include <optional>
#include <string>

#include "cardorin/Math.h"

namespace cardorin {

class Node;

struct FurniturePlace {
  bool inRound = false;
  bool animated = true;
};

// The place a wallet announcement sends the furniture to; none for the other causes.
std::optional<FurniturePlace> FurniturePlaceFor(const std::string& cause);

// Moves the node to `target` over 0.5 s, or puts it there at once (replacing any move under way).
void MoveNode(Node* node, Vec3 target, bool animated);

}  // namespace cardorin
