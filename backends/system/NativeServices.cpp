// The desktop's picks: ICU, libcurl, libpng/libjpeg and xdg-open.
#include "CurlHttp.h"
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
  return std::make_unique<CurlHttp>(log, limits);
}

std::unique_ptr<ImageCodec> MakeImageCodec(Log* log) {
  return std::make_unique<PngJpegCodec>(log);
}

std::unique_ptr<UrlOpener> MakeUrlLauncher(Log* log) {
  return std::make_unique<XdgUrlOpener>(log);
}

}  // namespace cardorin
