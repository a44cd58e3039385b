#pragma once
// HTTP GET in the background, polled frame by frame.
#include <memory>
#include <string>

#include "cardorin/FileSystem.h"

namespace cardorin {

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

}  // namespace cardorin
