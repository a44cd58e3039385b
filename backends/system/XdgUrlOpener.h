#pragma once
// The desktop's URL opener: hands the URL to `xdg-open` as its one argument, started directly
// with posix_spawnp (no shell ever reads the URL). Only a URL with a scheme is passed, so it can
// never be taken for an option. Remembers what it opened, like every opener, for `opened`.
#include <string>
#include <vector>

#include "cardorin/UrlOpener.h"

namespace cardorin {

class Log;

class XdgUrlOpener : public UrlOpener {
 public:
  explicit XdgUrlOpener(Log* log, std::string program = "xdg-open")
      : log_(log), program_(std::move(program)) {}
  ~XdgUrlOpener() override;

  void Open(const std::string& url) override;
  std::vector<std::string> Opened() const override { return urls_; }

 private:
  void Reap();

  Log* log_;
  std::string program_;
  std::vector<std::string> urls_;
  std::vector<int> children_;
};

// "scheme:rest" with a scheme of a letter then letters, digits, "+", "-" or ".", and no control
// characters anywhere.
bool HasUrlScheme(const std::string& url);

}  // namespace cardorin
