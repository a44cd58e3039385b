/*
 * Records every requested URL first, then passes it to the system browser only when a launcher
 * exists and the link passes the web check.
 */
#include "BrowserUrlOpener.h"

#include <algorithm>
#include <cctype>

#include "cardorin/Log.h"

namespace cardorin {

bool BrowserUrlOpener::IsWebLink(const std::string& url) {
  if (url.size() > 2048) return false;
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const size_t rest = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
  if (rest == 0 || url.size() == rest) return false;
  // No spaces or control characters: the browser gets exactly one well-formed argument.
  return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; });
}

void BrowserUrlOpener::Open(const std::string& url) {
  record_.Open(url);
  if (!browser_) return;
  if (!IsWebLink(url)) {
    if (log_) log_->Warning("Not opened on the desktop (not a web link): " + url);
    return;
  }
  browser_->Open(url);
}

}  // namespace cardorin
