// The promotion answer on any text: it must never crash, the fields it gives are trimmed and
// hold no separator, and the names and links it lets through obey the rules the banner relies on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PromoRules.h"

namespace {

bool Trimmed(const std::string& s) {
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  return s.empty() || (!white(s.front()) && !white(s.back()));
}

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cardorin;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<PromoAnswer> answer = ParsePromoAnswer(text);
  if (!answer) return 0;
  const std::string& image = answer->imageUrl;
  const std::string& link = answer->link;
  if (image.empty() || !Trimmed(image) || !Trimmed(link)) std::abort();
  if (image.find('|') != std::string::npos || link.find('|') != std::string::npos) std::abort();
  if (text.find(image) >= text.find('|')) std::abort();  // the picture is the first field

  const std::string name = CacheNameOf(image);
  if (IsPlainFileName(name) && (name.empty() || name == "." || name == ".." ||
                                name.find_first_of("/\\") != std::string::npos || HasControl(name)))
    std::abort();
  if (IsFetchableUrl(image) && image.find("://") == std::string::npos) std::abort();
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhone}) {
    if (!IsOpenableBannerLink(link, platform)) continue;
    const std::string scheme = UrlScheme(link);
    const bool known = scheme == "http" || scheme == "https" ||
                       scheme == (platform == RuntimePlatform::IPhone ? "itms-apps" : "market");
    if (!known || HasControl(link)) std::abort();
  }
  return 0;
}
