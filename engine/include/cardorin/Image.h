#pragma once
// A picture (or a plain rectangle of its colour when it has none).
#include <memory>

#include "cardorin/Graphic.h"
#include "cardorin/Resources.h"

namespace cardorin {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  float fillAmount = 1;  // 0..1, for the filled type (a radial wipe from the top)
};

const char* ImageTypeName(ImageType t);

}  // namespace cardorin
