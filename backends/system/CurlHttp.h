#pragma once
// HTTP GET with libcurl on one worker thread; the game polls each request frame by frame.
// Only http and https are fetched, redirects included; an answer is bounded in size and in
// time, so a slow or endless server can neither stall nor exhaust the game.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "HttpTransfer.h"
#include "cardorin/Http.h"

namespace cardorin {

class Log;
struct CurlWaker;

class CurlHttp : public Http {
 public:
  CurlHttp(Log* log, HttpLimits limits = {});
  ~CurlHttp() override;  // abandons what is still running
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  std::unique_ptr<HttpRequest> Get(const std::string& url) override;

 private:
  void Run();

  Log* log_;
  HttpLimits limits_;
  void* multi_ = nullptr;             // CURLM*, used by the worker only after start
  std::shared_ptr<CurlWaker> waker_;  // outlives this client in requests still held
  std::mutex mutex_;
  std::vector<std::shared_ptr<HttpTransfer>> incoming_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace cardorin
