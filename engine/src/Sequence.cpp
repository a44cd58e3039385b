/*
 * Connects co_await to the scene's clock and to other sequences: an await_suspend writes into the
 * suspended task's state what it waits for. An exception that escapes a task reaches the scene's
 * error handler as text.
 */
#include "cardorin/Sequence.h"

#include <exception>
#include <string>

#include "cardorin/Scene.h"

namespace cardorin {

void Task::promise_type::unhandled_exception() {
  std::string what = "unknown error";
  try {
    // Rethrows the exception in flight so the handlers can sort it by type.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (state && state->scene && state->scene->onError) state->scene->onError(what);
}

void Sequence::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  auto& s = h.promise().state;
  s->wait = SequenceState::WaitKind::Sequence;
  s->waitingOn = state_;
  state_->waiters.push_back(s);
}

void Seconds::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  auto& s = h.promise().state;
  s->wait = SequenceState::WaitKind::Seconds;
  s->wakeTime = s->scene->Time() + seconds;
  // Even a wait of zero seconds records the next frame here.
  s->wakeFrame = s->scene->FrameCount() + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  auto& s = h.promise().state;
  s->wait = SequenceState::WaitKind::Frame;
  s->wakeFrame = s->scene->FrameCount() + 1;
}

}  // namespace cardorin
