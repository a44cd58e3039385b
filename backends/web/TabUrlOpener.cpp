/*
 * Records each URL for Opened, then has the page open it.
 */
#include "TabUrlOpener.h"

#include "PageCalls.h"

namespace cardorin {

void TabUrlOpener::Open(const std::string& url) {
  urls_.push_back(url);
  cardorin_open_tab(url.c_str());
}

}  // namespace cardorin
