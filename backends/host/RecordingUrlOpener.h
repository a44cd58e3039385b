#pragma once
#include "cardorin/UrlOpener.h"

namespace cardorin {

// Opens nothing; remembers every URL the game asked for.
class RecordingUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override { urls_.push_back(url); }
  std::vector<std::string> Opened() const override { return urls_; }

 private:
  std::vector<std::string> urls_;
};

}  // namespace cardorin
