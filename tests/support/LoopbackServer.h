#pragma once
// A real HTTP server on 127.0.0.1 at a free port, run by the test itself on its own thread.
// Routes are added before Start; Stop (or the destructor) ends it and wakes a handler that holds
// a request open on purpose.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace cardorin::testing {

class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      // A stop asked before the listening loop has begun is lost, and the loop would then run
      // for ever: wait (a bounded time) for it to run first.
      for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      server_.stop();
      thread_.join();
    }
  }
  // "http://127.0.0.1:PORT"
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // A handler body that never answers: holds the request until the server stops.
  void HoldUntilStopped() const {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Streams `total` bytes of zeros in 64 KiB pieces, stopping early when the client goes.
  static void StreamZeros(httplib::Response& res, size_t total, bool declareLength) {
    auto piece = std::make_shared<std::string>(64 * 1024, '\0');
    auto provide = [piece, total](size_t offset, httplib::DataSink& sink) {
      const size_t n = std::min(piece->size(), total - offset);
      return sink.write(piece->data(), n);
    };
    if (declareLength) {
      res.set_content_provider(total, "application/octet-stream",
                               [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                 return provide(offset, sink);
                               });
    } else {
      auto sent = std::make_shared<size_t>(0);
      res.set_chunked_content_provider("application/octet-stream",
                                       [piece, total, sent](size_t, httplib::DataSink& sink) {
                                         if (*sent >= total) {
                                           sink.done();
                                           return true;
                                         }
                                         const size_t n = std::min(piece->size(), total - *sent);
                                         *sent += n;
                                         return sink.write(piece->data(), n);
                                       });
    }
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
};

}  // namespace cardorin::testing
