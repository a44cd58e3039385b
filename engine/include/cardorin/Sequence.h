#pragma once
// Timed sequences: C++20 coroutines that wait seconds, one frame, or another sequence.
//
//   Task GameController::DealCards() {
//     isDealing = true;
//     co_await Seconds(0.5f);
//     ...
//   }
//   StartSequence(DealCards());
//
// Starting one runs it at once up to its first wait. It belongs to a node: it ends when that
// node is destroyed, and is dropped when the node is deactivated.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cardorin/Object.h"

namespace cardorin {

class Node;
class Scene;

struct SequenceState {
  enum class WaitKind { None, Seconds, Frame, Sequence };
  std::coroutine_handle<> handle;
  Scene* scene = nullptr;
  Ref<Node> owner;
  bool owned = false;
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  uint64_t wakeFrame = 0;
  std::shared_ptr<SequenceState> waitingOn;
  // The sequences that began waiting on this one, so its end reaches them without a scan.
  std::vector<std::weak_ptr<SequenceState>> waiters;
  uint64_t serial = 0;  // start order: waiters go on, and drops happen, in this order
  bool done = false;
  bool running = false;
};

class Task {
 public:
  struct promise_type {
    std::shared_ptr<SequenceState> state;
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

// A started sequence. Awaiting it waits until it has ended (at once if it already has).
class Sequence {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
  bool Done() const { return !state_ || state_->done; }

  bool await_ready() const noexcept { return Done(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<SequenceState> state_;
};

// Waits `seconds` of scene time; resumes in the first frame at or past it, and always in a
// later frame, even for zero or less.
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Waits one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}
};

}  // namespace cardorin
