#pragma once
// What the stand-in ad networks and the consent service were asked, in order ("ads
// initialize", "interstitial load cardorin-interstitial-0001", ...), so a test can see that a
// request happened even when it drew nothing. The driver's `ads` command answers it.
#include <string>
#include <vector>

namespace cardorin {

class AdRequestRecord {
 public:
  // Registers the driver's `ads` command for this run.
  AdRequestRecord();
  void Add(const std::string& request) { requests_.push_back(request); }
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::vector<std::string> requests_;
};

}  // namespace cardorin
