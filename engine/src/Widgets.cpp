// Button, toggle and the names of the graphic enumerations.
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Text.h"
#include "cardorin/Toggle.h"

namespace cardorin {

void Button::OnTap() {
  if (onClick) {
    auto handler = onClick;  // the handler may replace or destroy this button
    handler();
  }
}

void Toggle::SetIsOn(bool on) {
  // isOn_ changes before the handler runs, so a handler that sets the same value again returns
  // here.
  if (on == isOn_) return;
  isOn_ = on;
  Apply();
  if (onValueChanged) {
    // Copied, as in Button, so it outlasts its own replacement.
    auto handler = onValueChanged;
    handler(on);
  }
}

// Applies even an unchanged value, which brings a newly assigned graphic into line.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Apply();
}

void Toggle::Apply() {
  if (graphic) graphic->fadeAlpha = isOn_ ? 1.0f : 0.0f;
}

const char* ImageTypeName(ImageType t) {
  switch (t) {
    case ImageType::Simple:
      return "simple";
    case ImageType::Sliced:
      return "sliced";
    case ImageType::Tiled:
      return "tiled";
    case ImageType::Filled:
      return "filled";
  }
  return "simple";
}

const char* TextAnchorName(TextAnchor a) {
  // The anchor's value is the index, row by row, so 3 is middle-left. The order has to match
  // TextAnchor, with values from 0 to 8.
  static const char* kNames[] = {"upper-left",  "upper-center",  "upper-right",
                                 "middle-left", "middle-center", "middle-right",
                                 "lower-left",  "lower-center",  "lower-right"};
  return kNames[static_cast<int>(a)];
}

}  // namespace cardorin
