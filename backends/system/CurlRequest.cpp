/*
 * Reads the shared HttpTransfer for the game without blocking. The accessors go through Done,
 * whose acquire load must see the flag before the worker's results are touched.
 */
#include "CurlRequest.h"

#include "cardorin/Log.h"

namespace cardorin {
namespace {
// Gives Body something lasting to refer to while there is no answer.
const Bytes kNoBody;
}

CurlRequest::CurlRequest(std::shared_ptr<HttpTransfer> transfer, Log* log,
                         std::function<void()> wake)
    : transfer_(std::move(transfer)), log_(log), wake_(std::move(wake)) {}

CurlRequest::~CurlRequest() {
  if (transfer_->done.load(std::memory_order_acquire)) return;
  // Set before the wake, so that the woken worker finds the flag when it looks through its jobs.
  transfer_->abandoned.store(true, std::memory_order_release);
  if (wake_) wake_();
}

// A failure is logged once, on the game's thread, when the game first sees it.
bool CurlRequest::Done() const {
  const bool done = transfer_->done.load(std::memory_order_acquire);
  if (done && !reported_) {
    reported_ = true;
    if (!transfer_->succeeded && log_)
      log_->Warning("HTTP: GET " + transfer_->url + " failed: " + transfer_->error);
  }
  return done;
}

bool CurlRequest::Succeeded() const {
  return Done() && transfer_->succeeded;
}

const Bytes& CurlRequest::Body() const {
  return Done() ? transfer_->body : kNoBody;
}

std::string CurlRequest::Error() const {
  return Done() ? transfer_->error : std::string();
}

}  // namespace cardorin
