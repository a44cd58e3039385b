#pragma once
// Nodes as the automation driver shows them.
#include <nlohmann/json.hpp>

namespace cardorin {

class Node;

nlohmann::json NodeToJson(const Node* node, bool withChildren);

}  // namespace cardorin
