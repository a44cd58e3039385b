#pragma once
// Answers that a stand-in gives "a moment later": a timed sequence on one of its own nodes, so
// it ends with the scene and never reaches a game that has gone.
#include <functional>

namespace cardorin {

class Node;

// Runs `then` `seconds` from now (in a later frame even for 0); nothing if `owner` goes first.
void RunLater(Node* owner, float seconds, std::function<void()> then);

}  // namespace cardorin
