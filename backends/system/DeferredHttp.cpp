/*
 * Puts off making the real HTTP client until the first Get, which starts a thread that runs the
 * factory. Get returns a PendingRequest that, when polled, checks whether the loader is ready and
 * then either obtains the client's own request or takes over the loader's error. The Loader is
 * shared between the owner and the requests, so a request kept past the owner still finds valid
 * state.
 */
#include "DeferredHttp.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "ProgramModule.h"
#include "cardorin/Log.h"

namespace cardorin {

struct DeferredHttp::Loader {
  Factory make;
  std::thread thread;
  std::atomic<bool> ready{false};
  std::mutex mutex;              // guards client and error once ready
  std::unique_ptr<Http> client;  // null when it could not be made, or once the owner is gone
  std::string error;
};

namespace {

const Bytes kNoBody;

// A request that waits for the client, then is the client's own request.
class PendingRequest : public HttpRequest {
 public:
  PendingRequest(std::shared_ptr<DeferredHttp::Loader> loader, std::string url, Log* log)
      : loader_(std::move(loader)), url_(std::move(url)), log_(log) {}

  bool Done() const override {
    // Polling is what drives the hand-over; once real_ or failed_ is set it is not tried again.
    if (!real_ && !failed_) HandOver();
    return real_ ? real_->Done() : failed_;
  }
  bool Succeeded() const override { return Done() && real_ && real_->Succeeded(); }
  const Bytes& Body() const override { return Done() && real_ ? real_->Body() : kNoBody; }
  std::string Error() const override {
    if (!Done()) return {};
    return real_ ? real_->Error() : error_;
  }

 private:
  void HandOver() const {
    if (!loader_->ready.load(std::memory_order_acquire)) return;
    // Needed even after ready, because the owner's destructor resets the client under this mutex;
    // holding it through Get keeps the client alive for the call.
    std::lock_guard lock(loader_->mutex);
    if (loader_->client) {
      real_ = loader_->client->Get(url_);
      return;
    }
    failed_ = true;
    error_ = loader_->error;
    if (log_) log_->Warning("HTTP: GET " + url_ + " failed: " + error_);
  }

  std::shared_ptr<DeferredHttp::Loader> loader_;
  std::string url_;
  Log* log_;
  mutable std::unique_ptr<HttpRequest> real_;
  mutable bool failed_ = false;
  mutable std::string error_;
};

}  // namespace

DeferredHttp::DeferredHttp(Log* log, Factory make)
    : log_(log), loader_(std::make_shared<Loader>()) {
  loader_->make = std::move(make);
}

DeferredHttp::~DeferredHttp() {
  // The join comes before the lock: the loading thread takes the same mutex to store its result,
  // so joining while holding it would deadlock.
  if (loader_->thread.joinable()) loader_->thread.join();
  std::lock_guard lock(loader_->mutex);
  loader_->client.reset();
  loader_->error = "the game closed its HTTP client";
}

std::unique_ptr<HttpRequest> DeferredHttp::Get(const std::string& url) {
  // A started thread stays joinable until the destructor joins it, even after it has finished, so
  // this test lets the factory run only once.
  if (!loader_->thread.joinable()) {
    // The raw pointer is enough, since the destructor joins the thread before it gives up its
    // share of the loader.
    loader_->thread = std::thread([loader = loader_.get()] {
      std::string error;
      std::unique_ptr<Http> client = loader->make(error);
      std::lock_guard lock(loader->mutex);
      loader->client = std::move(client);
      if (!loader->client)
        loader->error = "no HTTP client (" + (error.empty() ? "it did not start" : error) + ")";
      loader->ready.store(true, std::memory_order_release);
    });
  }
  auto request = std::make_unique<PendingRequest>(loader_, url, log_);
  request->Done();  // the client may be there already
  return request;
}

using MakeCurlHttpEntry = Http* (*)(Log*, const HttpLimits*);

std::unique_ptr<Http> LoadCurlHttp(Log* log, const HttpLimits& limits, std::string& error) {
  void* entry = LoadModuleEntry("curl", "CardorinMakeCurlHttp", error);
  if (!entry) return nullptr;
  // The cast has to match the signature of CardorinMakeCurlHttp in the module, as the lookup by
  // name checks no types.
  return std::unique_ptr<Http>(reinterpret_cast<MakeCurlHttpEntry>(entry)(log, &limits));
}

}  // namespace cardorin
