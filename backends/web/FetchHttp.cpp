/*
 * Runs HTTP GETs through the page's asynchronous fetch. Get files a weak reference to a new state
 * under an id, starts the fetch with that id and returns a request that shares the state. When the
 * page reports the end, Finished finds the state by id and fills it in, and the request's getters
 * show it at the next poll.
 */
#include "FetchHttp.h"

#include <emscripten.h>

#include "PageCalls.h"
#include "cardorin/Log.h"

namespace cardorin {

struct FetchState {
  std::string url;
  Log* log = nullptr;
  bool done = false;
  bool succeeded = false;
  Bytes body;
  std::string error;
};

namespace {

// The fetches under way, by id; a request the game dropped is no longer here.
std::map<int, std::weak_ptr<FetchState>>& Running() {
  static std::map<int, std::weak_ptr<FetchState>> running;
  return running;
}

// Ends the request as done but not succeeded, so its body stays empty.
void Fail(FetchState& state, const std::string& why) {
  state.done = true;
  state.error = why;
  if (state.log) state.log->Warning("HTTP: GET " + state.url + " failed: " + why);
}

class FetchRequest : public HttpRequest {
 public:
  FetchRequest(int id, std::shared_ptr<FetchState> state) : id_(id), state_(std::move(state)) {}
  ~FetchRequest() override {
    // Only a fetch still under way is aborted: a refused URL has id 0, and a finished one has
    // already left the map.
    if (!state_->done && id_ > 0) {
      Running().erase(id_);
      cardorin_fetch_abort(id_);
    }
  }
  bool Done() const override { return state_->done; }
  bool Succeeded() const override { return state_->succeeded; }
  const Bytes& Body() const override { return state_->body; }
  std::string Error() const override { return state_->error; }

 private:
  int id_;
  std::shared_ptr<FetchState> state_;
};

}  // namespace

FetchHttp::FetchHttp(Log* log, HttpLimits limits) : log_(log), limits_(limits) {}

std::unique_ptr<HttpRequest> FetchHttp::Get(const std::string& url) {
  // Ids start at 1, which leaves 0 to mean that no fetch was started.
  static int nextId = 1;
  auto state = std::make_shared<FetchState>();
  state->url = url;
  state->log = log_;
  if (!IsHttpUrl(url)) {
    Fail(*state, "only http and https URLs are fetched");
    return std::make_unique<FetchRequest>(0, state);
  }
  const int id = nextId++;
  Running()[id] = state;
  cardorin_fetch_start(id, url.c_str(), static_cast<double>(limits_.maxBytes),
                       static_cast<double>(limits_.totalTimeoutMs));
  return std::make_unique<FetchRequest>(id, state);
}

void FetchHttp::Finished(int id, int status, const uint8_t* body, size_t size, const char* error) {
  auto it = Running().find(id);
  // The request was dropped, or this id has already ended.
  if (it == Running().end()) return;
  std::shared_ptr<FetchState> state = it->second.lock();
  Running().erase(it);
  if (!state) return;
  if (error && *error) {
    Fail(*state, error);
  } else if (status < 200 || status > 299) {
    // Only 200 to 299 succeeds: a 404 fails as "HTTP status 404" and its body is not kept.
    Fail(*state, "HTTP status " + std::to_string(status));
  } else {
    state->done = true;
    state->succeeded = true;
    state->body.assign(body, body + size);
  }
}

}  // namespace cardorin

extern "C" EMSCRIPTEN_KEEPALIVE void cardorin_fetch_finished(int id, int status,
                                                             const uint8_t* body, size_t size,
                                                             const char* error) {
  cardorin::FetchHttp::Finished(id, status, body, size, error);
}
