#pragma once
// A button node with a text label (and perhaps an icon): the label, the enabled flag, the
// button's picture and a tween component in one place. The deal button is one.
#include <memory>
#include <string>

#include "cardorin/Button.h"
#include "cardorin/Component.h"
#include "cardorin/Image.h"
#include "cardorin/Math.h"
#include "cardorin/Object.h"
#include "cardorin/Resources.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

namespace cardorin {

class LabeledButton : public Component {
 public:
  // Keeps the label and icon, looks up the node's image and button, attaches a Tween.
  LabeledButton* Init(Text* text, Image* icon);
  // A font size of 0 or less leaves the size as it is.
  void SetLabel(const std::string& label, Color color, int fontSize);
  void SetLabel(const std::string& label, int fontSize);
  void SetInteractable(bool interactable);
  void ChangeButtonImage(const std::string& file);
  void ChangeButtonImage(std::shared_ptr<Sprite> sprite);

  Tween* animating() const { return animating_.get(); }
  Text* label() const { return text_.get(); }
  Button* button() const { return button_.get(); }

 private:
  Ref<Text> text_;
  Ref<Image> image_;
  Ref<Button> button_;
  Ref<Image> icon_;
  Ref<Tween> animating_;
};

}  // namespace cardorin
