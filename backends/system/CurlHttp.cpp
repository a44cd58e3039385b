/*
 * Runs HTTP transfers on one worker thread around a curl multi handle. Get queues a shared
 * HttpTransfer under the mutex and wakes the worker; Run takes the queue, pairs each transfer with
 * an easy handle and a Job, and lets libcurl drive them together. Receive gathers the body as it
 * arrives, and Finish turns libcurl's result into the status, body or error that the game's thread
 * may read once done is set. The waker is shared, so a request that outlives the client can still
 * call it.
 */
#include "CurlHttp.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <mutex>

#include "CurlRequest.h"

namespace cardorin {
namespace {

constexpr int kPollMs = 1000;  // the worker also wakes at once on a new or abandoned request

// The worker's side of one transfer.
struct Job {
  std::shared_ptr<HttpTransfer> transfer;
  size_t maxBytes = 0;
  bool tooLarge = false;
  // libcurl writes its message here through a raw pointer, so a Job must keep its address while
  // its easy handle lives; the unique_ptr in Run's map sees to that.
  char error[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than were offered makes libcurl end the transfer, which is how an
// abandoned request or an oversized body stops early.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t n = size * count;
  if (job->transfer->abandoned.load(std::memory_order_acquire)) return 0;
  // Tested before the insert, so the body never grows past the limit: with 900 of 1000 bytes held,
  // a chunk of 100 is taken and one of 101 is refused whole. This also covers answers that
  // announce no length.
  if (job->transfer->body.size() + n > job->maxBytes) {
    job->tooLarge = true;
    return 0;  // aborts the transfer
  }
  job->transfer->body.insert(job->transfer->body.end(), data, data + n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Why(CURLcode code, const Job& job, const HttpLimits& limits) {
  // tooLarge is looked at first because libcurl reports Receive's refusal only as a general write
  // error.
  if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
  if (code == CURLE_OPERATION_TIMEDOUT)
    return "no complete answer within " + std::to_string(limits.totalTimeoutMs) + " ms";
  if (code == CURLE_UNSUPPORTED_PROTOCOL) return "only http and https URLs are fetched";
  return job.error[0] ? job.error : curl_easy_strerror(code);
}

void Finish(CURL* easy, CURLcode code, Job& job, const HttpLimits& limits) {
  HttpTransfer& t = *job.transfer;
  if (code == CURLE_OK) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.status);
    // To libcurl a 404 is still a completed transfer, so the status decides success here.
    t.succeeded = t.status >= 200 && t.status < 300;
    if (!t.succeeded) t.error = "the server answered HTTP " + std::to_string(t.status);
  } else {
    t.error = Why(code, job, limits);
  }
  // Swapping with an empty body frees the memory, which clear() need not do.
  if (!t.succeeded) Bytes().swap(t.body);
  // This store must stay last: its release pairs with the acquire load in CurlRequest::Done, which
  // makes the fields written above visible to the game's thread.
  t.done.store(true, std::memory_order_release);
}

CURL* Configure(Job& job, const HttpLimits& limits) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, job.transfer->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Keeps libcurl from using signals for its timeouts, which would not suit a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "cardorin");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
  return easy;
}

}  // namespace

// Wakes the worker from any thread; does nothing once the client is gone.
struct CurlWaker {
  // Held during the wakeup itself, so once Forget returns no other thread is still using the multi
  // handle.
  std::mutex mutex;
  CURLM* multi = nullptr;
  void Wake() {
    std::lock_guard lock(mutex);
    if (multi) curl_multi_wakeup(multi);
  }
  void Forget() {
    std::lock_guard lock(mutex);
    multi = nullptr;
  }
};

CurlHttp::CurlHttp(Log* log, HttpLimits limits) : log_(log), limits_(limits) {
  GlobalInit();
  multi_ = curl_multi_init();
  waker_ = std::make_shared<CurlWaker>();
  waker_->multi = static_cast<CURLM*>(multi_);
  if (multi_) worker_ = std::thread([this] { Run(); });
}

CurlHttp::~CurlHttp() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The order matters: the wake cuts the worker's poll short, the join ends its use of the handle,
  // Forget shuts out late wakes from requests, and only then is the handle cleaned up.
  waker_->Wake();
  if (worker_.joinable()) worker_.join();
  waker_->Forget();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::unique_ptr<HttpRequest> CurlHttp::Get(const std::string& url) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = url;
  if (!IsHttpUrl(url) || !multi_) {
    transfer->error = multi_ ? "only http and https URLs are fetched" : "HTTP is not available";
    // The request is born finished, so the caller learns of the failure by the usual polling.
    transfer->done = true;
  } else {
    std::lock_guard lock(mutex_);
    incoming_.push_back(transfer);
  }
  waker_->Wake();
  return std::make_unique<CurlRequest>(transfer, log_, [waker = waker_] { waker->Wake(); });
}

void CurlHttp::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Job>> jobs;
  // A handle has to leave the multi handle before its cleanup, and the Job goes last because the
  // easy handle points into it. Returns the next iterator, so a loop can drop while it walks.
  auto drop = [&](std::map<CURL*, std::unique_ptr<Job>>::iterator it) {
    curl_multi_remove_handle(multi, it->first);
    curl_easy_cleanup(it->first);
    return jobs.erase(it);
  };
  for (;;) {
    std::vector<std::shared_ptr<HttpTransfer>> fresh;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(incoming_);
    }
    for (auto& transfer : fresh) {
      auto job = std::make_unique<Job>();
      job->transfer = std::move(transfer);
      job->maxBytes = limits_.maxBytes;
      CURL* easy = Configure(*job, limits_);
      if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
        job->transfer->error = "cannot start the transfer";
        // Without this the game would poll a transfer that never started for ever.
        job->transfer->done.store(true, std::memory_order_release);
        if (easy) curl_easy_cleanup(easy);
        continue;
      }
      jobs.emplace(easy, std::move(job));
    }
    for (auto it = jobs.begin(); it != jobs.end();)
      it = it->second->transfer->abandoned.load(std::memory_order_acquire) ? drop(it) : ++it;

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = jobs.find(msg->easy_handle);
      if (it == jobs.end()) continue;
      // Finish comes before drop, since removing the handle invalidates msg and the cleanup frees
      // the handle that Finish queries.
      Finish(it->first, msg->data.result, *it->second, limits_);
      drop(it);
    }
    // Returns on socket activity, a libcurl timeout, a wake or the time limit. A wake sent before
    // the poll begins is not lost; it ends the next poll at once.
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  while (!jobs.empty()) drop(jobs.begin());
}

}  // namespace cardorin
