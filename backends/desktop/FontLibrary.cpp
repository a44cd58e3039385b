/*
 * Turns a resource path, a pixel size and a slant into a FontFace that can measure and draw. Face
 * resolves the path through FileOf, Open finds or makes the opened face for that file and slant
 * from the memory Bytes supplies, and Fallback steps in when this yields nothing. Files, faces and
 * paths are kept in maps, failures included, so a miss costs disk access only once. Nothing here
 * locks, so one thread at a time may use a library and its faces.
 */
#include "FontLibrary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cardorin/Log.h"

namespace cardorin {
namespace {

bool IsFile(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FirstFile(std::initializer_list<std::string> candidates) {
  for (const std::string& c : candidates)
    if (IsFile(c)) return c;
  return {};
}

}  // namespace

// The size is set only when another FontFace has changed the shared face since. If setting it
// fails, the recorded size stays as it was, so the next call tries again.
TTF_Font* FontFace::Use() const {
  if (!opened_ || !opened_->font) return nullptr;
  if (opened_->size != size_ && TTF_SetFontSize(opened_->font, size_) == 0) opened_->size = size_;
  return opened_->font;
}

FontLibrary::FileBytes::~FileBytes() {
  if (mapped) ::munmap(const_cast<uint8_t*>(data), size);
}

FontLibrary::FontLibrary(std::string resourceRoot, Log* log)
    : root_(std::move(resourceRoot)), log_(log) {
  // The system's copy, else the one among the resources (the browser has no system fonts).
  fallbackRegular_ = FirstFile(
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
       "/usr/share/fonts/dejavu/DejaVuSans.ttf", root_ + "/Fonts/DejaVuSans.ttf"});
  fallbackBold_ = FirstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"});
  // Without a bold file, bold text falls back to the regular one, so only an empty
  // fallbackRegular_ means there is no fallback at all.
  if (fallbackBold_.empty()) fallbackBold_ = fallbackRegular_;
  if (fallbackRegular_.empty() && log_)
    log_->Warning("No DejaVu font found; symbols the game fonts lack will not show");
}

// Closes the faces while files_ still holds the bytes they read from; the members go only after
// this body. It must run before TTF_Quit.
FontLibrary::~FontLibrary() {
  for (auto& [key, face] : faces_)
    if (face->font) TTF_CloseFont(face->font);
}

std::string FontLibrary::FileOf(const std::string& path) {
  // A path with ".." could lead out of the resource root, so it counts as naming no font.
  if (path.empty() || path.find("..") != std::string::npos) return {};
  if (auto it = paths_.find(path); it != paths_.end()) return it->second;
  // The entry is made before the search, so a path without a file stays cached as "".
  // "Fonts/Asap-Bold" tries Asap-Bold.ttf first, then Asap-Bold.otf.
  std::string& file = paths_[path];
  for (const char* ext : {".ttf", ".otf"}) {
    const std::string f = root_ + "/" + path + ext;
    if (IsFile(f)) return file = f;
  }
  return file;
}

const FontLibrary::FileBytes* FontLibrary::Bytes(const std::string& file) {
  std::unique_ptr<FileBytes>& bytes = files_[file];
  if (!bytes) {
    // Stored before the file is opened: after a failure the entry stays with null data, and later
    // calls return null without trying again.
    bytes = std::make_unique<FileBytes>();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0) return nullptr;
    ++filesRead_;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      bytes->size = static_cast<size_t>(st.st_size);
      // Mapped, only the parts the faces read take memory, and the system may drop them again.
      void* at = ::mmap(nullptr, bytes->size, PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) {
        bytes->data = static_cast<const uint8_t*>(at);
        bytes->mapped = true;
      } else {
        bytes->copy = std::make_unique<uint8_t[]>(bytes->size);
        size_t got = 0;
        // A read may return fewer bytes than asked, so it repeats from where it stopped. The break
        // comes before the increment, which keeps a -1 out of `got`.
        for (ssize_t n = 1; got < bytes->size && n > 0; got += static_cast<size_t>(n))
          if ((n = ::read(fd, bytes->copy.get() + got, bytes->size - got)) <= 0) break;
        // A file cut short leaves `data` null and counts as unreadable.
        if (got == bytes->size) bytes->data = bytes->copy.get();
      }
    }
    ::close(fd);
  }
  return bytes->data ? bytes.get() : nullptr;
}

FontFace FontLibrary::Open(const std::string& file, int pixelSize, bool italic) {
  if (file.empty()) return {};
  // The size is not part of the key, as all sizes share the face. The map owns each Opened through
  // a pointer, so its address holds for the FontFaces until the library goes.
  std::unique_ptr<FontFace::Opened>& face = faces_[{file, italic}];
  if (!face) {
    face = std::make_unique<FontFace::Opened>();
    if (const FileBytes* bytes = Bytes(file)) {
      // The stream reads straight from `bytes` without copying it, so the bytes must outlive the
      // font. The 1 makes SDL_ttf close the stream itself.
      face->font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data, static_cast<int>(bytes->size)), 1,
                                  pixelSize);
      face->size = pixelSize;
      facesOpened_ += face->font != nullptr;
    } else {
      // Gives the warning below its reason, since TTF_GetError reads SDL's error.
      SDL_SetError("cannot read the file");
    }
    if (face->font && italic) TTF_SetFontStyle(face->font, TTF_STYLE_ITALIC);
    if (!face->font && log_ && !missingLogged_[file]) {
      log_->Warning("Cannot open the font " + file + ": " + TTF_GetError());
      missingLogged_[file] = true;
    }
  }
  if (!face->font) return {};
  return FontFace(face.get(), pixelSize);
}

// An empty path asks for the default font, so it reaches Fallback without a warning.
FontFace FontLibrary::Face(const std::string& path, int pixelSize, bool italic) {
  const std::string file = FileOf(path);
  if (file.empty() && !path.empty() && log_ && !missingLogged_[path]) {
    log_->Warning("No font at resource path \"" + path + "\"; the default font stands in");
    missingLogged_[path] = true;
  }
  if (FontFace f = Open(file, pixelSize, italic)) return f;
  return Fallback(path, pixelSize, italic);
}

FontFace FontLibrary::Fallback(const std::string& path, int pixelSize, bool italic) {
  const bool bold = path.find("Bold") != std::string::npos;
  return Open(bold ? fallbackBold_ : fallbackRegular_, pixelSize, italic);
}

}  // namespace cardorin
