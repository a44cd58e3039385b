#pragma once
// The project's fonts, opened with FreeType for cairo to draw labels with.
#include <cairo.h>

#include <string>

namespace artgen {

struct FontFiles {
  std::string bold;       // Asap Bold: most labels
  std::string condensed;  // Asap Condensed Bold: labels that must stay narrow
  std::string regular;    // Asap Regular: optional, for amounts
};

class FontSet {
 public:
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // False (with the reason in `error`) when a file cannot be opened as a font.
  bool Load(const FontFiles& files, std::string& error);

  cairo_font_face_t* bold() const { return bold_; }
  cairo_font_face_t* condensed() const { return condensed_; }
  cairo_font_face_t* regular() const { return regular_ ? regular_ : bold_; }

 private:
  cairo_font_face_t* Open(const std::string& file, std::string& error);

  void* library_ = nullptr;  // FT_Library, kept opaque to spare the includers FreeType's headers
  cairo_font_face_t* bold_ = nullptr;
  cairo_font_face_t* condensed_ = nullptr;
  cairo_font_face_t* regular_ = nullptr;
};

}  // namespace artgen
