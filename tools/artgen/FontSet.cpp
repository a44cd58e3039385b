/*
 * Opens font files with FreeType and wraps them as cairo font faces. Each cairo face owns its
 * FreeType face through user data, whose destroy callback closes it, and all of them depend on the
 * one library handle. Release therefore runs from the cairo faces to the cached fonts to the
 * library.
 */
#include "FontSet.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace artgen {
namespace {

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) {
  FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

FontSet::FontSet() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontSet::~FontSet() {
  if (bold_) cairo_font_face_destroy(bold_);
  if (condensed_) cairo_font_face_destroy(condensed_);
  if (regular_) cairo_font_face_destroy(regular_);
  // Cairo keeps scaled fonts cached; they hold the last references to the FreeType faces.
  cairo_debug_reset_static_data();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Stops at the first failure, so the error names that file. An empty regular path is no failure:
// regular() then returns the bold face.
bool FontSet::Load(const FontFiles& files, std::string& error) {
  bold_ = Open(files.bold, error);
  condensed_ = bold_ ? Open(files.condensed, error) : nullptr;
  if (condensed_ && !files.regular.empty()) regular_ = Open(files.regular, error);
  return bold_ && condensed_ && (files.regular.empty() || regular_);
}

cairo_font_face_t* FontSet::Open(const std::string& file, std::string& error) {
  FT_Face face = nullptr;
  if (!library_ || FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &face) != 0) {
    error = "cannot open the font " + file;
    return nullptr;
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    // On failure cairo has not taken the FreeType face over, so DoneFace will not run and both are
    // released here.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    error = "cannot keep the font " + file;
    return nullptr;
  }
  return cairoFace;
}

}  // namespace artgen
