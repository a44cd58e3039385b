#pragma once
#include <string>
#include <vector>

namespace cardorin {

// The system's URL opener (browser or store).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
  virtual std::vector<std::string> Opened() const = 0;
};

}  // namespace cardorin
