// The desktop's picks: ICU, libcurl (loaded at the first request), libpng/libjpeg and xdg-open.
#include "DeferredHttp.h"
#include "IcuCulture.h"
#include "PngJpegCodec.h"
#include "SystemServices.h"
#include "XdgUrlOpener.h"

namespace cardorin {

std::unique_ptr<Culture> MakeCulture(const std::string& systemLanguage) {
  return std::make_unique<IcuCulture>(systemLanguage);
}

bool IsKnownLanguage(const std::string& code) {
  return IcuCulture::IsKnownLanguage(code);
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
