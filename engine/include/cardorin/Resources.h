#pragma once
// Pictures, fonts, sounds and the ready-made particle effect, loaded by resource path
// ("Images/common/bt_blue", "Sounds/win", "Fonts/Asap-Bold").
#include <memory>
#include <optional>
#include <string>

namespace cardorin {

struct Sprite {
  std::string path;  // resource path, empty for a picture made at run time
  int width = 0;     // native size in pixels (one layout unit each)
  int height = 0;
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // nine-slice insets
  // Backend data for run-time pictures; a picture the game decodes itself (the promotion
  // banner) carries an RgbaImage (ImageCodec.h) here, with no path.
  std::shared_ptr<void> pixels;
  bool opaque = false;  // every pixel opaque, as the maker of a run-time picture found it
};

struct Font {
  std::string path;
};

struct Sound {
  std::string path;
  float length = 0;  // seconds
};

class Resources {
 public:
  virtual ~Resources() = default;
  // nullptr when the path names no such resource.
  virtual std::shared_ptr<Sprite> LoadSprite(const std::string& path) = 0;
  virtual std::shared_ptr<Font> LoadFont(const std::string& path) = 0;
  virtual std::shared_ptr<Sound> LoadSound(const std::string& path) = 0;
  // True when a particle effect of that name exists.
  virtual bool HasEffect(const std::string& name) = 0;
  // The text of a data table ("Data/strategy"); none when the path names no such table.
  virtual std::optional<std::string> LoadText(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  virtual std::string Root() const = 0;
  // A picture the game will show soon: a backend that makes textures of its pictures may make
  // this one ahead, in frames with room, so the frame that first shows it does not.
  virtual void Prepare(const std::string& picturePath) { (void)picturePath; }
};

}  // namespace cardorin
