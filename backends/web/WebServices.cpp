// The browser's picks: Intl, fetch, SDL2_image and a new tab.
#include "FetchHttp.h"
#include "IntlCulture.h"
#include "SdlImageCodec.h"
#include "SystemServices.h"
#include "TabUrlOpener.h"

namespace cardorin {

// An empty language becomes "en" in IntlCulture.
std::unique_ptr<Culture> MakeCulture(const std::string& systemLanguage) {
  return std::make_unique<IntlCulture>(systemLanguage);
}

bool IsKnownLanguage(const std::string& code) {
  return IntlCulture::IsKnownLanguage(code);
}

// The log pointer is handed on to each request's state, so the log must outlive the fetches.
std::unique_ptr<Http> MakeHttp(Log* log, const HttpLimits& limits) {
  return std::make_unique<FetchHttp>(log, limits);
}

// No limits are passed, so the codec uses the defaults of ImageLimits.
std::unique_ptr<ImageCodec> MakeImageCodec(Log* log) {
  return std::make_unique<SdlImageCodec>(log);
}

std::unique_ptr<UrlOpener> MakeUrlLauncher(Log*) {
  return std::make_unique<TabUrlOpener>();
}

}  // namespace cardorin
