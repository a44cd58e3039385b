#pragma once
// The game's handle on one GET of CurlHttp: polled frame by frame, never blocking. Releasing it
// before the answer came abandons the transfer.
#include <functional>
#include <memory>

#include "HttpTransfer.h"
#include "cardorin/Http.h"

namespace cardorin {

class Log;

class CurlRequest : public HttpRequest {
 public:
  CurlRequest(std::shared_ptr<HttpTransfer> transfer, Log* log, std::function<void()> wake);
  ~CurlRequest() override;

  bool Done() const override;
  bool Succeeded() const override;
  const Bytes& Body() const override;
  std::string Error() const override;

 private:
  std::shared_ptr<HttpTransfer> transfer_;
  Log* log_;
  std::function<void()> wake_;
  mutable bool reported_ = false;
};

}  // namespace cardorin
