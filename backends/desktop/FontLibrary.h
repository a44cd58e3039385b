#pragma once
// Font faces by resource path, pixel size and slant, with the fallback face that draws the
// glyphs a game font lacks (the spade) and stands in for a font that cannot be opened.
// Each font file is mapped once, and opened once for each slant: its sizes share that one
// opened face (FreeType's, with HarfBuzz's tables and SDL_ttf's glyph cache), which takes the
// size of whichever FontFace used it last.
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace cardorin {

class Log;

// One font file's face at one pixel size; empty when no face opens.
class FontFace {
 public:
  FontFace() = default;
  // The opened face set to this size. Measure or draw with it at once: the next use of
  // another size of the same file changes the size under it.
  TTF_Font* Use() const;
  int pixelSize() const { return size_; }
  explicit operator bool() const { return opened_ != nullptr; }
  bool operator==(const FontFace& o) const { return opened_ == o.opened_ && size_ == o.size_; }

 private:
  friend class FontLibrary;
  struct Opened {
    TTF_Font* font = nullptr;
    int size = 0;  // the size the face is set to now
  };
  FontFace(Opened* opened, int size) : opened_(opened), size_(size) {}

  Opened* opened_ = nullptr;
  int size_ = 0;
};

class FontLibrary {
 public:
  FontLibrary(std::string resourceRoot, Log* log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face of `path` ("Fonts/Asap-Bold"; empty for the default font), falling back to the
  // fallback face when the path names no font. Empty only when no face opens at all.
  FontFace Face(const std::string& path, int pixelSize, bool italic);
  // The face for glyphs `path` lacks (bold when the game font is bold).
  FontFace Fallback(const std::string& path, int pixelSize, bool italic);
  bool HasFallback() const { return !fallbackRegular_.empty(); }
  // Font files read from the disk, and faces opened, since the library was made.
  int filesRead() const { return filesRead_; }
  int facesOpened() const { return facesOpened_; }

 private:
  // A font file's bytes, mapped (or read where it cannot be mapped).
  struct FileBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool mapped = false;
    std::unique_ptr<uint8_t[]> copy;
    ~FileBytes();
  };

  FontFace Open(const std::string& file, int pixelSize, bool italic);
  // The bytes of `file`, on first use; null when it cannot be read.
  const FileBytes* Bytes(const std::string& file);
  std::string FileOf(const std::string& path);

  std::string root_;
  Log* log_;
  std::string fallbackRegular_, fallbackBold_;
  // The faces read their file lazily: the files stay until the library goes, after them.
  std::map<std::string, std::unique_ptr<FileBytes>> files_;
  // A face per file and slant; its font is null when the file does not open.
  std::map<std::pair<std::string, bool>, std::unique_ptr<FontFace::Opened>> faces_;
  std::map<std::string, bool> missingLogged_;
  std::map<std::string, std::string> paths_;  // resource path to its file ("" when none)
  int filesRead_ = 0, facesOpened_ = 0;
};

}  // namespace cardorin
