#pragma once
// What the cross-promotion banner accepts from the promotion server: the picture URLs it fetches,
// the links it opens, and the cache names it uses as file names.
#include <optional>
#include <string>

#include "cardorin/Platform.h"

namespace cardorin {

// What a promotion answer names: the picture to show and the link it opens.
struct PromoAnswer {
  std::string imageUrl;
  std::string link;
};

// Reads an answer "PICTURE_URL|LINK[|...]", each field trimmed of surrounding white space (a
// text file's last line break, say); nullopt when it has fewer than two fields or no picture.
std::optional<PromoAnswer> ParsePromoAnswer(const std::string& text);

// The URL's scheme in lower case ("" when it has none).
std::string UrlScheme(const std::string& url);
// Only http and https pictures are fetched.
bool IsFetchableUrl(const std::string& url);
// A banner link opens only in the browser (http, https) or the platform's own store.
bool IsOpenableBannerLink(const std::string& link, RuntimePlatform platform);
// The text after the URL's last "/" (all of it when there is none).
std::string CacheNameOf(const std::string& imageUrl);
// A name that stays inside the cache folder: not empty, ".", "..", and free of "/", "\" and
// control characters.
bool IsPlainFileName(const std::string& name);

}  // namespace cardorin
