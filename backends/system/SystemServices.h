#pragma once
// The services whose implementation the build picks for the machine the game runs on: ICU,
// libcurl, libpng/libjpeg and xdg-open on a desktop; Intl, fetch, SDL2_image and window.open
// in a browser. Each backend that has one links exactly one definition of these.
#include <memory>
#include <string>

#include "cardorin/Culture.h"
#include "cardorin/Http.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {

class Log;

// The culture of a system language such as "pt_BR" (English when it is unknown).
std::unique_ptr<Culture> MakeCulture(const std::string& systemLanguage);
// Whether the culture data knows the language of that code.
bool IsKnownLanguage(const std::string& code);
// HTTP GET of http and https URLs only, bounded by `limits`.
std::unique_ptr<Http> MakeHttp(Log* log, const HttpLimits& limits);
// PNG and JPEG; a picture too large or broken is refused with a log line.
std::unique_ptr<ImageCodec> MakeImageCodec(Log* log);
// Opens a URL outside the game (the system's browser, a new tab in the page).
std::unique_ptr<UrlOpener> MakeUrlLauncher(Log* log);

}  // namespace cardorin
