/*
 * Builds the simulated services' screens from plain nodes. Open makes the backdrop and panel, and
 * callers then add Label and Button nodes to that panel; each piece is created through Child,
 * which places it relative to its parent.
 */
#include "SandboxSheet.h"

#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Resources.h"
#include "cardorin/Text.h"

namespace cardorin::sheet {
namespace {

constexpr const char* kFont = "Fonts/Asap-Regular";

Node* Child(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
  Node* n = Node::Create(name);
  n->size = size;
  n->localPosition = {position.x, position.y, 0};
  n->SetParent(parent);
  return n;
}

Image* Fill(Node* n, Color color) {
  auto* image = n->AddComponent<Image>();
  image->color = color;
  return image;
}

}  // namespace

// The caller gets the panel, not the root: to remove the whole sheet it must destroy the panel's
// parent, the backdrop.
Node* Open(Node* systemPanel, const std::string& name, Vec2 size) {
  Node* backdrop = Child(systemPanel, name, {0, 0}, systemPanel->size);
  Fill(backdrop, {0, 0, 0, 0.6f});
  backdrop->SetAsLastSibling();
  Node* panel = Child(backdrop, "Panel", {0, 0}, size);
  Fill(panel, {0.96f, 0.96f, 0.97f, 1});
  return panel;
}

Node* Label(Node* parent, const std::string& name, const std::string& text, int fontSize,
            Vec2 position, Vec2 box, Color color) {
  Node* n = Child(parent, name, position, box);
  auto* label = n->AddComponent<Text>();
  label->text = text;
  label->font = GetPlatform().resources().LoadFont(kFont);
  label->fontSize = fontSize;
  // With the maximum equal to the font size, best fit can shrink long text into the box but not
  // enlarge short text.
  label->maxSize = fontSize;
  label->bestFit = true;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = color;
  return n;
}

Node* Button(Node* parent, const std::string& name, const std::string& caption, Vec2 position,
             Vec2 size, Color fill, std::function<void()> onTap) {
  Node* n = Child(parent, name, position, size);
  Image* image = Fill(n, fill);
  // The namespace is spelled out because plain Button means this function here.
  auto* button = n->AddComponent<cardorin::Button>();
  button->targetGraphic = image;
  button->onClick = std::move(onTap);
  // The caption box is 90% of the button, so a 200 by 80 button leaves it 180 by 72.
  Label(n, name + " Label", caption, 30, {0, 0}, size * 0.9f, {1, 1, 1, 1});
  return n;
}

}  // namespace cardorin::sheet
