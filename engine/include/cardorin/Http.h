#pragma once
// HTTP GET in the background, polled frame by frame.
#include <cstddef>
#include <memory>
#include <string>

#include "cardorin/FileSystem.h"

namespace cardorin {

// What one GET may take: every HTTP backend holds an answer to these bounds.
struct HttpLimits {
  size_t maxBytes = 8 * 1024 * 1024;
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;  // the whole transfer, redirects included
  int maxRedirects = 5;
};

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool Done() const = 0;
  virtual bool Succeeded() const = 0;  // finished with a 2xx answer within the limits
  virtual const Bytes& Body() const = 0;
  virtual std::string Text() const { return std::string(Body().begin(), Body().end()); }
  virtual std::string Error() const = 0;
};

class Http {
 public:
  virtual ~Http() = default;
  virtual std::unique_ptr<HttpRequest> Get(const std::string& url) = 0;
};

// True for a URL whose scheme is http or https (any case).
bool IsHttpUrl(const std::string& url);

}  // namespace cardorin
