#include "KeyboardShortcuts.h"

#include <cmath>

#include "cardorin/Button.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

bool OnScreen(const Node* n, Vec2 screen) {
  const Vec2 p = n->WorldPosition();
  return std::fabs(p.x) <= screen.x * 0.5f && std::fabs(p.y) <= screen.y * 0.5f;
}

bool IsPressable(const Node* n, Vec2 screen) {
  return n && n->ActiveInHierarchy() && n->GetComponent<Button>() && OnScreen(n, screen);
}

// The first visible button of that name in the subtree, depth first.
const Node* FindButton(const Node* root, const char* name, Vec2 screen) {
  if (!root->activeSelf()) return nullptr;
  if (root->name == name && IsPressable(root, screen)) return root;
  for (size_t i = 0; i < root->ChildCount(); ++i)
    if (const Node* hit = FindButton(root->Child(i), name, screen)) return hit;
  return nullptr;
}

// The close or refusing button of a layer: a screen's "Close", the promotion banner's
// "BannerClose", a confirm dialog's "CANCEL", or an alert's only button; on the stand-ins'
// system sheets and test ads, what the phone's back key would do there.
const Node* BackButtonOf(const Node* layer, Vec2 screen) {
  for (const char* name : {"Close", "BannerClose", "CANCEL", "Cancel", "Close Button",
                           "Skip Button", "Deny Button", "Do Not Consent Button"})
    if (const Node* b = FindButton(layer, name, screen)) return b;
  if (layer->name == "Alert") return FindButton(layer, "OK", screen);
  return nullptr;
}

Node* Back(const Scene& scene, Vec2 screen) {
  const auto& containers = scene.Containers();
  for (auto c = containers.rbegin(); c != containers.rend(); ++c) {
    if (!(*c)->activeSelf()) continue;
    // The layers stack as the container's children, the last on top.
    for (size_t i = (*c)->ChildCount(); i-- > 0;) {
      const Node* layer = (*c)->Child(i);
      if (!layer->activeSelf()) continue;
      if (const Node* b = BackButtonOf(layer, screen)) return const_cast<Node*>(b);
    }
  }
  return nullptr;
}

Node* Named(const Scene& scene, const char* name, Vec2 screen) {
  Node* n = scene.FindPath(std::string("**/") + name);
  return IsPressable(n, screen) ? n : nullptr;
}

}  // namespace

std::optional<Shortcut> ShortcutOfKey(int keycode) {
  switch (keycode) {
    case 27:
      return Shortcut::Back;
    case ' ':
      return Shortcut::Deal;
    case 'h':
      return Shortcut::Hit;
    case 's':
      return Shortcut::Stand;
    case 'd':
      return Shortcut::Double;
    case 'p':
      return Shortcut::Split;
    default:
      return std::nullopt;
  }
}

Node* ShortcutTarget(const Scene& scene, Shortcut shortcut, Vec2 screen) {
  switch (shortcut) {
    case Shortcut::Back:
      return Back(scene, screen);
    case Shortcut::Deal:
      return Named(scene, "DealBoard", screen);
    case Shortcut::Hit:
      return Named(scene, "Hit Button", screen);
    case Shortcut::Stand:
      return Named(scene, "Stand Button", screen);
    case Shortcut::Double:
      return Named(scene, "Double Button", screen);
    case Shortcut::Split:
      return Named(scene, "Split Button", screen);
  }
  return nullptr;
}

}  // namespace cardorin
