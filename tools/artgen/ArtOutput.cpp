/*
 * Saves pictures as PNG files and lists only those that were saved; the first path to fail is
 * kept, and makes WriteManifest return false even if the manifest gets written.
 */
#include "ArtOutput.h"

namespace artgen {

void ArtOutput::Emit(const std::string& path, const Canvas& canvas, Borders borders) {
  if (!canvas.SavePng(root_ / (path + ".png"))) {
    if (failed_.empty()) failed_ = path;
    return;
  }
  manifest_.Add({path, canvas.width(), canvas.height(), borders});
}

bool ArtOutput::WriteManifest() {
  if (!manifest_.Write(root_ / "Images" / "sprites.tsv")) {
    if (failed_.empty()) failed_ = "Images/sprites.tsv";
    return false;
  }
  return ok();
}

}  // namespace artgen
