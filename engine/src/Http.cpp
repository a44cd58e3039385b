/*
 * Accepts a URL only when the text before its first "://" is http or https, in any letter case.
 */
#include "cardorin/Http.h"

#include <cctype>

namespace cardorin {

bool IsHttpUrl(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

}  // namespace cardorin
