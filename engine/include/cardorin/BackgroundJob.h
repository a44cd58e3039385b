#pragma once
// Work handed to a thread of its own and polled frame by frame:
//
//   BackgroundJob<std::optional<RgbaImage>> job([bytes] { return Decode(bytes); });
//   while (!job.Ready()) co_await NextFrame{};
//   std::optional<RgbaImage> picture = job.Take();
//
// Dropping a job waits for its thread, so whatever the work reads must outlive the job (a
// sequence holding one ends with the scene, before the run's services go). Where no thread can
// be started the work runs at once, in the caller's frame.
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

namespace cardorin {

template <class T>
class BackgroundJob {
 public:
  explicit BackgroundJob(std::function<T()> work) {
    try {
      future_ = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
      inline_.emplace(work());
    }
  }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  bool Ready() const {
    return inline_ || future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // The result; waits for it when it is not ready. Once only.
  T Take() { return inline_ ? std::move(*inline_) : future_.get(); }

 private:
  std::future<T> future_;
  std::optional<T> inline_;
};

}  // namespace cardorin
