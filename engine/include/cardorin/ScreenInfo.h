#pragma once
// The phone screen the game lays itself out for.
namespace cardorin {

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // from the lower-left corner, in pixels
};

class ScreenInfo {
 public:
  virtual ~ScreenInfo() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual PixelRect SafeArea() const = 0;
  virtual float Dpi() const = 0;
  // The height in pixels of what the game is drawn on: the screen's own, or a window's that
  // shows the screen scaled.
  virtual int DrawnHeight() const { return Height(); }
  // The view shows this many layout units from the centre to the top edge.
  virtual void SetOrthographicHalfHeight(float halfHeight) = 0;
  virtual float OrthographicHalfHeight() const = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
};

}  // namespace cardorin
