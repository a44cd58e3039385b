/*
 * Decides by text checks alone what may be used from a promotion answer; nothing here fetches,
 * opens or writes. ParsePromoAnswer splits the answer, UrlScheme supplies the lower-case scheme
 * that both URL checks compare, and CacheNameOf cuts out the name that IsPlainFileName then
 * judges. No state is kept between calls.
 */
#include "PromoRules.h"

#include <cctype>

namespace cardorin {
namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& text, size_t begin, size_t end) {
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

std::optional<PromoAnswer> ParsePromoAnswer(const std::string& text) {
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return std::nullopt;
  // Text after a second bar is ignored: "a| b |c" gives "a" and "b".
  const size_t next = text.find('|', bar + 1);
  PromoAnswer answer{Trimmed(text, 0, bar),
                     Trimmed(text, bar + 1, next == std::string::npos ? text.size() : next)};
  // A missing link passes here, since "URL|" yields an empty link, which IsOpenableBannerLink
  // refuses.
  if (answer.imageUrl.empty()) return std::nullopt;
  return answer;
}

std::string UrlScheme(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    // A slash before the first colon, as in "a/b:c", ends here with no scheme.
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

bool IsFetchableUrl(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

bool IsOpenableBannerLink(const std::string& link, RuntimePlatform platform) {
  for (unsigned char c : link)
    if (c < 0x20 || c == 0x7F) return false;
  const std::string scheme = UrlScheme(link);
  const char* store = platform == RuntimePlatform::IPhone ? "itms-apps" : "market";
  // The size test wants something after the colon: "market:" has 7 characters, not more than 6 +
  // 1, and is refused.
  return IsFetchableUrl(link) || (scheme == store && link.size() > scheme.size() + 1);
}

// A query stays in the name, and a URL ending in "/" gives an empty one, which IsPlainFileName
// rejects.
std::string CacheNameOf(const std::string& imageUrl) {
  const size_t slash = imageUrl.rfind('/');
  return slash == std::string::npos ? imageUrl : imageUrl.substr(slash + 1);
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace cardorin
