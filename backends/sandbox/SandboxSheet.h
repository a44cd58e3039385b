#pragma once
// The look of the stand-ins' own screens: a dimmed full-screen backdrop that swallows every tap
// beneath it, a plain panel, labels and flat buttons. Drawn under the "SystemPanel" container,
// above the game, in the system's neutral style rather than the game's art.
#include <functional>
#include <string>

#include "cardorin/Math.h"

namespace cardorin {

class Node;

namespace sheet {

// A full-screen backdrop named `name` (the sheet's root) holding a centred panel of `size`;
// returns the panel.
Node* Open(Node* systemPanel, const std::string& name, Vec2 size);
Node* Label(Node* parent, const std::string& name, const std::string& text, int fontSize,
            Vec2 position, Vec2 box, Color color = {0.1f, 0.1f, 0.12f, 1});
Node* Button(Node* parent, const std::string& name, const std::string& caption, Vec2 position,
             Vec2 size, Color fill, std::function<void()> onTap);

}  // namespace sheet
}  // namespace cardorin
