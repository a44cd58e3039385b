#pragma once
// The triangles of an image in its node's own layout units (centred on the origin, y up), with
// texture coordinates (v = 0 at the picture's top row), for each draw type.
#include <vector>

#include "cardorin/Image.h"
#include "cardorin/Math.h"

namespace cardorin {

struct MeshPoint {
  Vec2 position;
  Vec2 uv;
};

// Appends the triangles of a `size` image of `sprite` (may be null) drawn as `type`.
//   Simple: one stretched quad. Sliced: nine-slice with the sprite's borders (corners kept,
//   shrunk in proportion when the image is smaller than its borders). Tiled: the picture
//   repeated at native size from the bottom-left corner. Filled: a radial wipe clockwise from
//   the top covering `fillAmount` of the turn.
void AppendImageMesh(const Sprite* sprite, ImageType type, float fillAmount, Vec2 size,
                     std::vector<MeshPoint>& out);

}  // namespace cardorin
