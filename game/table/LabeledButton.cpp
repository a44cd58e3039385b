/*
 * Gathers a button node's parts behind one set of setters, which leave things as they are when the
 * part is missing. Init must run first, on a node that already carries its image and button,
 * because it looks those two up and adds only the tween.
 */
#include "LabeledButton.h"

#include "cardorin/Node.h"
#include "cardorin/Platform.h"

namespace cardorin {

LabeledButton* LabeledButton::Init(Text* text, Image* icon) {
  text_ = text;
  icon_ = icon;
  image_ = node()->image();
  animating_ = node()->AddComponent<Tween>();
  button_ = node()->GetComponent<Button>();
  return this;
}

void LabeledButton::SetLabel(const std::string& label, Color color, int fontSize) {
  Text* t = text_.get();
  if (!t) return;
  t->text = label;
  t->color = color;
  if (fontSize > 0) t->fontSize = fontSize;
}

// Keeps the colour the label has now.
void LabeledButton::SetLabel(const std::string& label, int fontSize) {
  Text* t = text_.get();
  if (!t) return;
  t->text = label;
  if (fontSize > 0) t->fontSize = fontSize;
}

void LabeledButton::SetInteractable(bool interactable) {
  if (Button* b = button_.get()) b->interactable = interactable;
}

void LabeledButton::ChangeButtonImage(const std::string& file) {
  std::shared_ptr<Sprite> sprite = GetPlatform().resources().LoadSprite(file);
  if (sprite) ChangeButtonImage(std::move(sprite));  // a missing picture leaves the old one
}

// Unlike the overload that takes a file name, this one stores a null sprite as given.
void LabeledButton::ChangeButtonImage(std::shared_ptr<Sprite> sprite) {
  if (Image* img = image_.get()) img->sprite = std::move(sprite);
}

}  // namespace cardorin
