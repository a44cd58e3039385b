/*
 * Starts a small coroutine on the owner's scene that waits and then calls the function.
 */
#include "SandboxDelay.h"

#include "cardorin/Node.h"
#include "cardorin/Scene.h"
#include "cardorin/Sequence.h"

namespace cardorin {
namespace {

Task After(float seconds, std::function<void()> then) {
  co_await Seconds{seconds};
  then();
}

}  // namespace

void RunLater(Node* owner, float seconds, std::function<void()> then) {
  // Without an owner in a scene, `then` is dropped uncalled.
  if (owner && owner->scene()) owner->scene()->Start(owner, After(seconds, std::move(then)));
}

}  // namespace cardorin
