#pragma once
// Opened font faces by resource path, pixel size and slant, with the fallback face that draws
// the glyphs a game font lacks (the spade) and stands in for a font that cannot be opened.
// Each font file is read once; every size of it opens on that one copy in memory.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace cardorin {

class Log;

class FontLibrary {
 public:
  FontLibrary(std::string resourceRoot, Log* log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face of `path` ("Fonts/Asap-Bold"; empty for the default font), falling back to the
  // fallback face when the path names no font. Null only when no face opens at all.
  TTF_Font* Face(const std::string& path, int pixelSize, bool italic);
  // The face for glyphs `path` lacks (bold when the game font is bold).
  TTF_Font* Fallback(const std::string& path, int pixelSize, bool italic);
  bool HasFallback() const { return !fallbackRegular_.empty(); }
  // Closes every face once many sizes have piled up; call between layouts, never during one.
  void TrimIfLarge();
  // Font files read from the disk, and faces opened, since the library was made.
  int filesRead() const { return filesRead_; }
  int facesOpened() const { return facesOpened_; }

 private:
  TTF_Font* Open(const std::string& file, int pixelSize, bool italic);
  // The bytes of `file`, read on first use; null when it cannot be read.
  const std::vector<uint8_t>* Bytes(const std::string& file);
  std::string FileOf(const std::string& path);

  std::string root_;
  Log* log_;
  std::string fallbackRegular_, fallbackBold_;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> faces_;
  std::map<std::string, bool> missingLogged_;
  // Faces read their file lazily, so these stay until the library goes, after every face.
  std::map<std::string, std::unique_ptr<std::vector<uint8_t>>> files_;
  std::map<std::string, std::string> paths_;  // resource path to its file ("" when none)
  int filesRead_ = 0, facesOpened_ = 0;
};

}  // namespace cardorin
