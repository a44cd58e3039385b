#pragma once
// Opens a URL in a new tab of the browser, with no access back to the game's page.
#include <string>
#include <vector>

#include "cardorin/UrlOpener.h"

namespace cardorin {

class TabUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override;
  std::vector<std::string> Opened() const override { return urls_; }

 private:
  std::vector<std::string> urls_;
};

}  // namespace cardorin
