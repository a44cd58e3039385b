/*
 * Describes a scene node, and on request its whole subtree, as JSON for the driver's answers.
 * NodeToJson collects the node's own values and looks up its image, text, button and toggle; an
 * absent component is written as null, so its key is present either way.
 */
#include "NodeJson.h"

#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Node.h"
#include "cardorin/Text.h"
#include "cardorin/Toggle.h"

namespace cardorin {
namespace {

using nlohmann::json;

json ColorJson(const Color& c) {
  return json::array({c.r, c.g, c.b, c.a});
}

// The size of a picture made at run time, which carries its pixels; null for a resource.
json PixelsJson(const Sprite* sprite) {
  if (!sprite || !sprite->pixels) return nullptr;
  // The cast is unchecked: whatever fills a sprite's pixels has to put an RgbaImage there.
  const auto* image = static_cast<const RgbaImage*>(sprite->pixels.get());
  return json::array({image->width, image->height});
}

json ImageJson(const Image* img) {
  if (!img) return nullptr;
  // An image without a sprite is still an object, with null for its sprite and pixels; only a
  // missing component makes the whole value null.
  return {{"sprite", img->sprite ? json(img->sprite->path) : json(nullptr)},
          {"pixels", PixelsJson(img->sprite.get())},
          {"color", ColorJson(img->color)},
          {"type", ImageTypeName(img->type)},
          {"fill", img->fillAmount},
          {"enabled", img->enabled}};
}

json TextJson(const Text* t) {
  if (!t) return nullptr;
  return {{"text", t->text},
          {"font", t->font ? json(t->font->path) : json(nullptr)},
          {"size", t->fontSize},
          {"color", ColorJson(t->color)},
          {"align", TextAnchorName(t->alignment)},
          {"enabled", t->enabled}};
}

}  // namespace

json NodeToJson(const Node* n, bool withChildren, const ScreenMapping& toScreen) {
  const Vec2 world = n->WorldPosition();
  // The same point twice: "world" in layout units, "screen" in whatever pixels the caller's
  // mapping gives, while "position" below is relative to the parent. "active" is the node's own
  // switch and "visible" also depends on its ancestors, so a node switched on under a hidden
  // parent has true and false.
  const Vec2 screen = toScreen(world);
  json j = {{"path", n->Path()},
            {"name", n->name},
            {"active", n->activeSelf()},
            {"visible", n->ActiveInHierarchy()},
            {"position", {n->localPosition.x, n->localPosition.y, n->localPosition.z}},
            {"world", {world.x, world.y}},
            {"screen", {screen.x, screen.y}},
            {"scale", {n->localScale.x, n->localScale.y, n->localScale.z}},
            {"rotation", n->rotation},
            {"size", {n->size.x, n->size.y}},
            {"image", ImageJson(n->GetComponent<Image>())},
            {"text", TextJson(n->GetComponent<Text>())}};
  const Button* b = n->GetComponent<Button>();
  j["button"] = b ? json{{"interactable", b->interactable}} : json(nullptr);
  const Toggle* t = n->GetComponent<Toggle>();
  j["toggle"] = t ? json{{"on", t->isOn()}, {"interactable", t->interactable}} : json(nullptr);
  if (withChildren) {
    json children = json::array();
    // No test for visibility here, so hidden children are listed too. The same mapping is passed
    // down, which keeps the screen points of a tree comparable.
    for (const Node* c : n->Children()) children.push_back(NodeToJson(c, true, toScreen));
    j["children"] = children;
  }
  return j;
}

}  // namespace cardorin
