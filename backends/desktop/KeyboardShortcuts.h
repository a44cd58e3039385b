#pragma once
// The keys a desktop player expects, pressed through the same buttons a finger would tap:
// Escape closes the top dialog or screen with its own close or refusing button, space deals,
// H S D P hit, stand, double and split. A key finds its button by node name and taps it at its
// centre, so whatever covers the button (a dialog's backdrop) takes the tap instead, and a
// button parked off the screen cannot be pressed.
#include <optional>

#include "cardorin/Math.h"

namespace cardorin {

class Node;
class Scene;

enum class Shortcut { Back, Deal, Hit, Stand, Double, Split };

// The shortcut of a key: an SDL key code (SDLK_ values are the lower-case characters and
// Escape is 27).
std::optional<Shortcut> ShortcutOfKey(int keycode);

// The button the shortcut presses, or null when none is on the screen; `screen` is the
// screen's size in layout units.
Node* ShortcutTarget(const Scene& scene, Shortcut shortcut, Vec2 screen);

}  // namespace cardorin
