#pragma once
// HTTP GET with the browser's fetch, polled frame by frame as on the desktop. The same bounds
// hold: only http and https URLs, an answer no larger than the limit (the stream is cut there),
// the whole transfer aborted at the time limit; a request dropped by the game aborts its fetch.
// Redirects are the browser's to follow, and a server of another origin must allow the page
// (CORS), as for any page.
#include <map>
#include <memory>

#include "cardorin/Http.h"

namespace cardorin {

class Log;
struct FetchState;

class FetchHttp : public Http {
 public:
  FetchHttp(Log* log, HttpLimits limits);
  std::unique_ptr<HttpRequest> Get(const std::string& url) override;

  // The page's fetch `id` ended; `status` 0 with `error` set when it failed.
  static void Finished(int id, int status, const uint8_t* body, size_t size, const char* error);

 private:
  Log* log_;
  HttpLimits limits_;
};

}  // namespace cardorin
