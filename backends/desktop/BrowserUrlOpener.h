#pragma once
// The window's URL opener: web links open in the system's browser; every URL the
// game asks for is also remembered, as the driver's `opened` reports. Only http and https links
// leave the game (a promotion server names some of them); anything else is logged and left alone.
#include <memory>
#include <string>
#include <vector>

#include "SystemServices.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {

class Log;

class BrowserUrlOpener : public UrlOpener {
 public:
  // `launch` false remembers without opening (scripted runs).
  BrowserUrlOpener(UrlOpener& record, Log* log, bool launch)
      : record_(record), log_(log), browser_(launch ? MakeUrlLauncher(log) : nullptr) {}
  void Open(const std::string& url) override;
  std::vector<std::string> Opened() const override { return record_.Opened(); }

  // True for an http or https link of printable characters and sane length.
  static bool IsWebLink(const std::string& url);

 private:
  UrlOpener& record_;
  Log* log_;
  std::unique_ptr<UrlOpener> browser_;  // null: nothing is launched
};

}  // namespace cardorin
