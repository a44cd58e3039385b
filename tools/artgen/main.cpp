// Draws every picture of the game under its resource path, then the sprite manifest.
//   cardorin_artgen OUTPUT_DIR BOLD_FONT CONDENSED_FONT
#include <cstdio>
#include <string>

#include "ArtOutput.h"
#include "FontSet.h"
#include "Painters.h"

// Exits with 2 for a wrong argument count and 1 when the fonts fail to load or the manifest cannot
// be written. The fonts are loaded before any painter runs, as most of them draw with them.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR BOLD_FONT CONDENSED_FONT\n", argv[0]);
    return 2;
  }
  artgen::FontSet fonts;
  std::string error;
  if (!fonts.Load({argv[2], argv[3]}, error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  artgen::ArtOutput out(argv[1]);
  artgen::PaintCards(out, fonts);
  artgen::PaintChips(out, fonts);
  artgen::PaintButtons(out, fonts);
  artgen::PaintIcons(out, fonts);
  artgen::PaintPanels(out);
  artgen::PaintTable(out, fonts);
  artgen::PaintResults(out, fonts);
  artgen::PaintEffects(out);
  // The painters return nothing that is checked here, so this result alone decides between failure
  // and success.
  if (!out.WriteManifest()) {
    std::fprintf(stderr, "artgen: cannot write %s under %s\n", out.failed().c_str(), argv[1]);
    return 1;
  }
  std::printf("artgen: %zu pictures\n", out.count());
  return 0;
}
