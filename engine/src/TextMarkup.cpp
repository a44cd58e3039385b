/*
 * Splits text with italic and size tags into spans of one style each. ParseMarkup goes through the
 * text once, gathers characters until a known tag comes, and flushes them under the style on top
 * of a stack before the tag changes that stack. Tags that ReadTag does not know stay in the text
 * as characters.
 */
#include "cardorin/TextMarkup.h"

#include <cstdlib>

namespace cardorin {
namespace {

struct Style {
  bool italic = false;
  float size = 0;
  bool operator==(const Style&) const = default;
};

enum class TagKind { None, ItalicOpen, ItalicClose, SizeOpen, SizeClose };

struct Tag {
  TagKind kind = TagKind::None;
  size_t length = 0;
  float size = 0;
};

// The tag starting at `at` (which holds '<'), or kind None when it is not one we know.
Tag ReadTag(const std::string& s, size_t at) {
  const size_t close = s.find('>', at);
  if (close == std::string::npos) return {};
  const std::string body = s.substr(at + 1, close - at - 1);
  const size_t length = close - at + 1;
  if (body == "i") return {TagKind::ItalicOpen, length};
  if (body == "/i") return {TagKind::ItalicClose, length};
  if (body == "/size") return {TagKind::SizeClose, length};
  if (body.rfind("size=", 0) == 0 && body.size() > 5) {
    const std::string number = body.substr(5);
    char* end = nullptr;
    const float v = std::strtof(number.c_str(), &end);
    // The whole value has to be a number: for 12px strtof stops at the p, so the tag counts as
    // unknown.
    if (end && *end == '\0' && v > 0 && v < 10000) return {TagKind::SizeOpen, length, v};
  }
  return {};
}

}  // namespace

std::vector<TextSpan> ParseMarkup(const std::string& markup) {
  std::vector<TextSpan> spans;
  // Holds one entry more than open: the default style at the bottom, which no tag removes, then
  // one style per open tag.
  std::vector<Style> stack{Style{}};
  std::vector<TagKind> open;  // which kind each pushed style came from
  auto append = [&](const std::string& text) {
    if (text.empty()) return;
    const Style& st = stack.back();
    // Neighbours of equal style are joined, so closing and reopening italics with nothing between
    // does not split a span.
    if (!spans.empty() && spans.back().italic == st.italic && spans.back().size == st.size) {
      spans.back().text += text;
    } else {
      spans.push_back({text, st.italic, st.size});
    }
  };
  // Closes the innermost open tag of `kind`, and any opened inside it.
  auto closeTag = [&](TagKind kind) {
    for (size_t i = open.size(); i-- > 0;) {
      if (open[i] != kind) continue;
      open.resize(i);
      // With italic and then size open, closing italic finds i = 0 and keeps one style, the
      // default, so the size ends with it.
      stack.resize(i + 1);
      return true;
    }
    return false;
  };
  std::string plain;
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] == '<') {
      const Tag tag = ReadTag(markup, i);
      bool used = true;
      Style next = stack.back();
      switch (tag.kind) {
        case TagKind::ItalicOpen:
        case TagKind::SizeOpen:
          if (tag.kind == TagKind::ItalicOpen) next.italic = true;
          if (tag.kind == TagKind::SizeOpen) next.size = tag.size;
          append(plain);
          plain.clear();
          stack.push_back(next);
          open.push_back(tag.kind);
          break;
        case TagKind::ItalicClose:
        case TagKind::SizeClose: {
          const TagKind opener =
              tag.kind == TagKind::ItalicClose ? TagKind::ItalicOpen : TagKind::SizeOpen;
          // Flushed before the close, because append takes its style from the top of the stack.
          append(plain);
          plain.clear();
          used = closeTag(opener);
          break;
        }
        case TagKind::None:
          used = false;
          break;
      }
      if (used) {
        i += tag.length;
        continue;
      }
      if (tag.kind != TagKind::None) {
        plain.append(markup, i, tag.length);  // a stray closing tag stays visible
        i += tag.length;
        continue;
      }
    }
    // An unknown tag gives up just its first character here, so a known tag that begins inside it
    // is still found.
    plain += markup[i++];
  }
  append(plain);
  return spans;
}

}  // namespace cardorin
