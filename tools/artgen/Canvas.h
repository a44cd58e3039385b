#pragma once
// One picture being drawn: an ARGB cairo surface and its drawing context.
#include <cairo.h>

#include <filesystem>

namespace artgen {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the picture as PNG, creating the folders on the way; false on any failure.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace artgen
