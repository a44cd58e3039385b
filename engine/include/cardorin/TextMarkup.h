#pragma once
// The inline markup of labels: `<i>...</i>` for italics and `<size=N>...</size>` for a size in
// layout units. Tags nest; a tag that is not one of these, or a closing tag with no opening
// one, is plain text, shown as written.
#include <string>
#include <vector>

namespace cardorin {

struct TextSpan {
  std::string text;  // UTF-8, may hold "\n"
  bool italic = false;
  float size = 0;  // 0: the label's own size
};

// The spans of `markup` in order; neighbours of the same style are merged.
std::vector<TextSpan> ParseMarkup(const std::string& markup);

}  // namespace cardorin
