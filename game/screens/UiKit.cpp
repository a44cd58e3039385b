// The node factories every view is built with, and the cash text.
#include "CashNumber.h"
#include "GameController.h"
#include "cardorin/Button.h"
#include "cardorin/Culture.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Outline.h"
#include "cardorin/Platform.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
  if (path.empty()) return nullptr;
  return GetPlatform().resources().LoadSprite(path);
}

std::shared_ptr<Font> LoadFont(const std::string& path) {
  if (path.empty()) return nullptr;
  return GetPlatform().resources().LoadFont(path);
}

// With an empty name the node keeps whatever name Node::Create gave it.
Node* NamedNode(const std::string& name) {
  Node* node = Node::Create();
  if (!name.empty()) node->name = name;
  return node;
}

// A size of (0, 0) asks for the picture's native size; without a picture the default stays.
void ApplySize(Node* node, const std::shared_ptr<Sprite>& sprite, Vec2 size) {
  // The test is on the squared length, so 1e-10 stands for a length of 1e-5 and nothing hangs on
  // comparing floats exactly. A size counts as given when either side is set: (200, 0) squares to
  // 40000 and is applied as it is, zero height included, with no fall back to the picture for the
  // missing side.
  if ((size - Vec2{0, 0}).SqrMagnitude() >= 1e-10f) {
    node->size = size;
  } else if (sprite) {
    node->size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  }
}

// The sprite is copied into the image, not moved, because ApplySize still reads its width and
// height afterwards. A null sprite gives an image without a picture.
Image* AddImage(Node* node, std::shared_ptr<Sprite> sprite, Vec2 size) {
  auto* image = node->AddComponent<Image>();
  image->sprite = sprite;
  ApplySize(node, sprite, size);
  return image;
}

}  // namespace

Node* GameController::CreateImage(const std::string& name, const std::string& file, Vec2 size,
                                  ImageType type) {
  return CreateImage(name, file, size, kWhite, type);
}

// Loads the picture and hands over to the sprite overload with a colour, where all four
// CreateImage variants end. An empty path arrives there as a null sprite, so with a size of (0, 0)
// the node keeps its default size.
Node* GameController::CreateImage(const std::string& name, const std::string& file, Vec2 size,
                                  Color color, ImageType type) {
  return CreateImage(name, LoadSprite(file), size, color, type);
}

Node* GameController::CreateImage(const std::string& name, std::shared_ptr<Sprite> sprite,
                                  Vec2 size, ImageType type) {
  return CreateImage(name, std::move(sprite), size, kWhite, type);
}

Node* GameController::CreateImage(const std::string& name, std::shared_ptr<Sprite> sprite,
                                  Vec2 size, Color color, ImageType type) {
  Node* node = NamedNode(name);
  Image* image = AddImage(node, std::move(sprite), size);
  image->type = type;
  image->color = color;
  return node;
}

Node* GameController::CreateButton(const std::string& name, const std::string& file, Vec2 size,
                                   Action callback, const std::string& pressed,
                                   const std::string& disabled) {
  // The two swap pictures go in as null so that the sprite overload leaves the transition alone;
  // the choice is made here from the paths instead.
  Node* node = CreateButton(name, LoadSprite(file), size, std::move(callback), nullptr, nullptr);
  // Sprite swap is chosen by the paths given, even when a path names no picture.
  if (!pressed.empty() || !disabled.empty()) {
    // The overload called above has just added this Button, so the lookup finds one. A path left
    // empty loads as null: with only `pressed` given, disabledSprite is set to null.
    auto* button = node->GetComponent<Button>();
    button->transition = ButtonTransition::SpriteSwap;
    button->pressedSprite = LoadSprite(pressed);
    button->disabledSprite = LoadSprite(disabled);
  }
  return node;
}

Node* GameController::CreateButton(const std::string& name, std::shared_ptr<Sprite> sprite,
                                   Vec2 size, Action callback, std::shared_ptr<Sprite> pressed,
                                   std::shared_ptr<Sprite> disabled) {
  Node* node = NamedNode(name);
  Image* image = AddImage(node, std::move(sprite), size);
  // The caller has no say in the image type here, unlike in CreateImage: each button's picture is
  // sliced.
  image->type = ImageType::Sliced;
  auto* button = node->AddComponent<Button>();
  button->targetGraphic = image;
  // An empty callback leaves onClick as the component created it.
  if (callback) button->onClick = std::move(callback);
  // This overload goes by the pictures themselves: one non-null sprite is enough to switch to
  // swapping, and the other may stay null.
  if (pressed || disabled) {
    button->transition = ButtonTransition::SpriteSwap;
    button->pressedSprite = std::move(pressed);
    button->disabledSprite = std::move(disabled);
  }
  return node;
}

Node* GameController::CreateLabel(const std::string& name, const std::string& font,
                                  const std::string& label, int32_t font_size, Color32 color,
                                  Vec2 label_size, TextAnchor anchor, float line_space) {
  // Only the colour differs between the two label overloads: the byte channels are converted here,
  // and the rest is passed on unchanged.
  const Color c = Color::FromBytes(color.r, color.g, color.b, color.a);
  return CreateLabel(name, font, label, font_size, c, label_size, anchor, line_space);
}

Node* GameController::CreateLabel(const std::string& name, const std::string& font,
                                  const std::string& label, int32_t font_size, Color color,
                                  Vec2 label_size, TextAnchor anchor, float line_space) {
  Node* node = NamedNode(name);
  auto* text = node->AddComponent<Text>();
  text->font = LoadFont(font);
  text->text = label;
  // A size of zero or less keeps the component's own fontSize and maxSize. Otherwise both get the
  // same value, so the requested size is also the upper limit for the best fit switched on below.
  if (font_size > 0) {
    text->fontSize = font_size;
    text->maxSize = font_size;
  }
  text->bestFit = true;
  text->color = color;
  text->alignment = anchor;
  // Assigned as given, zero included; the rule that (0, 0) asks for a default holds for images
  // only.
  node->size = label_size;
  text->lineSpacing = line_space;
  text->raycastTarget = false;
  return node;
}

void GameController::AddOutline(Node* node, Color color) {
  if (!node) return;
  node->AddComponent<Outline>()->effectColor = color;
}

// `cash` counts hundredths, so 1250 becomes 12.5 before formatting. The separators are read from
// the platform's culture on each call, while the dollar sign is fixed and stands in front of
// whatever the formatter returns.
std::string GameController::ToCashString(int64_t cash, int32_t position) {
  const float coins = static_cast<float>(cash) / 100.0f;
  const Culture& culture = GetPlatform().culture();
  const std::string group = culture.GroupSeparator();
  const std::string point = culture.DecimalSeparator();
  return "$" + FormatSingleFixed(coins, position, group, point);
}

}  // namespace cardorin
