/*
 * A selectable that pairs a tap callback with the colours and sprites of its pressed and disabled
 * looks; the transition value selects which kind of feedback applies.
 */
#pragma once
#include <functional>
#include <memory>

#include "cardorin/Image.h"
#include "cardorin/Selectable.h"

namespace cardorin {

enum class ButtonTransition { None, ColorTint, SpriteSwap };

class Button : public Selectable {
 public:
  std::function<void()> onClick;
  ButtonTransition transition = ButtonTransition::ColorTint;
  // Not owned, and null until someone sets it.
  Image* targetGraphic = nullptr;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
  // Colour-tint feedback, multiplied into the target graphic's colour.
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  void OnTap() override;
};

}  // namespace cardorin
