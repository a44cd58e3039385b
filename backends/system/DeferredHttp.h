#pragma once
// HTTP whose client is made only when the game first asks for something, on a thread of its
// own, so that neither the start nor a frame waits for the client's libraries to load (libcurl
// with its TLS stack: a sixth of the start and most of its memory, for a download that comes
// on a later start at the soonest). Requests asked for meanwhile are handed to the client once
// it is there; when it cannot be made they fail with the reason, logged as any failed GET.
#include <functional>
#include <memory>
#include <string>

#include "cardorin/Http.h"

namespace cardorin {

class Log;

class DeferredHttp : public Http {
 public:
  // Runs on the loading thread: the client, or null with the reason in `error`.
  using Factory = std::function<std::unique_ptr<Http>(std::string& error)>;
  DeferredHttp(Log* log, Factory make);
  ~DeferredHttp() override;  // waits for a load under way; requests not yet handed over fail
  DeferredHttp(const DeferredHttp&) = delete;
  DeferredHttp& operator=(const DeferredHttp&) = delete;

  std::unique_ptr<HttpRequest> Get(const std::string& url) override;

  struct Loader;

 private:
  Log* log_;
  std::shared_ptr<Loader> loader_;
};

// The desktop's client: libcurl, from its module (ProgramModule.h).
std::unique_ptr<Http> LoadCurlHttp(Log* log, const HttpLimits& limits, std::string& error);

}  // namespace cardorin
