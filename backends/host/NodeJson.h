#pragma once
// Nodes as the automation driver shows them.
#include <functional>
#include <nlohmann/json.hpp>

#include "cardorin/Math.h"

namespace cardorin {

class Node;

// The world centre in the backend's pixels, y down from the top-left corner.
using ScreenMapping = std::function<Vec2(Vec2 world)>;

nlohmann::json NodeToJson(const Node* node, bool withChildren, const ScreenMapping& toScreen);

}  // namespace cardorin
