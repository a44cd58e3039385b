#pragma once
#include "cardorin/ScreenInfo.h"

namespace cardorin {

// A screen of given pixels, safe area and density, with nothing to draw on.
class HeadlessScreen : public ScreenInfo {
 public:
  HeadlessScreen(int w, int h, PixelRect safe, float dpi) : w_(w), h_(h), safe_(safe), dpi_(dpi) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  PixelRect SafeArea() const override { return safe_; }
  float Dpi() const override { return dpi_; }
  void SetOrthographicHalfHeight(float h) override { half_ = h; }
  float OrthographicHalfHeight() const override { return half_; }
  void SetTargetFrameRate(int fps) override { fps_ = fps; }
  int TargetFrameRate() const { return fps_; }
  // The screen turned or changed its size; the view's height stays until the game sets it anew.
  void Resize(int w, int h, PixelRect safe, float dpi) {
    w_ = w;
    h_ = h;
    safe_ = safe;
    dpi_ = dpi;
  }

 private:
  int w_, h_;
  PixelRect safe_;
  float dpi_;
  float half_ = 0;
  int fps_ = 60;
};

}  // namespace cardorin
