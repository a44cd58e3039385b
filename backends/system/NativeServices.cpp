// The desktop's picks: ICU (loaded when first needed), libcurl (loaded at the first
// request), libpng/libjpeg and xdg-open.
#include "CultureTable.h"
#include "DeferredHttp.h"
#include "PngJpegCodec.h"
#include "SystemServices.h"
#include "XdgUrlOpener.h"

namespace cardorin {

std::unique_ptr<Culture> MakeCulture(const std::string& systemLanguage) {
  return MakeNativeCulture(systemLanguage);
}

bool IsKnownLanguage(const std::string& code) {
  return IsKnownNativeLanguage(code);
}

std::unique_ptr<Http> MakeHttp(Log* log, const HttpLimits& limits) {
  return std::make_unique<DeferredHttp>(
      log, [log, limits](std::string& error) { return LoadCurlHttp(log, limits, error); });
}

std::unique_ptr<ImageCodec> MakeImageCodec(Log* log) {
  return std::make_unique<PngJpegCodec>(log);
}

std::unique_ptr<UrlOpener> MakeUrlLauncher(Log* log) {
  return std::make_unique<XdgUrlOpener>(log);
}

}  // namespace cardorin
