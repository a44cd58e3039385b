#include "FontLibrary.h"

#include <sys/stat.h>

#include <fstream>

#include "cardorin/Log.h"

namespace cardorin {
namespace {

// Too many sizes at once (a best-fit label resized every frame): start the cache afresh.
constexpr size_t kMaxFaces = 96;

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

FontLibrary::FontLibrary(std::string resourceRoot, Log* log)
    : root_(std::move(resourceRoot)), log_(log) {
  // The system's copy, else the one among the resources (the browser has no system fonts).
  fallbackRegular_ = FirstFile(
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
       "/usr/share/fonts/dejavu/DejaVuSans.ttf", root_ + "/Fonts/DejaVuSans.ttf"});
  fallbackBold_ = FirstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"});
  if (fallbackBold_.empty()) fallbackBold_ = fallbackRegular_;
  if (fallbackRegular_.empty() && log_)
    log_->Warning("No DejaVu font found; symbols the game fonts lack will not show");
}

FontLibrary::~FontLibrary() {
  for (auto& [key, face] : faces_)
    if (face) TTF_CloseFont(face);
}

void FontLibrary::TrimIfLarge() {
  if (faces_.size() < kMaxFaces) return;
  for (auto& [key, face] : faces_)
    if (face) TTF_CloseFont(face);
  faces_.clear();
}

std::string FontLibrary::FileOf(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  if (auto it = paths_.find(path); it != paths_.end()) return it->second;
  std::string& file = paths_[path];
  for (const char* ext : {".ttf", ".otf"}) {
    const std::string f = root_ + "/" + path + ext;
    if (IsFile(f)) return file = f;
  }
  return file;
}

const std::vector<uint8_t>* FontLibrary::Bytes(const std::string& file) {
  auto& bytes = files_[file];
  if (!bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    ++filesRead_;
    // In one read: a character at a time costs more than opening the face.
    const std::streamoff size = in.tellg();
    bytes = std::make_unique<std::vector<uint8_t>>(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) bytes->clear();
  }
  return bytes->empty() ? nullptr : bytes.get();
}

TTF_Font* FontLibrary::Open(const std::string& file, int pixelSize, bool italic) {
  if (file.empty()) return nullptr;
  const auto key = std::make_tuple(file, pixelSize, italic);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TTF_Font* face = nullptr;
  if (const std::vector<uint8_t>* bytes = Bytes(file)) {
    face = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                          pixelSize);
    facesOpened_ += face != nullptr;
  } else {
    SDL_SetError("cannot read the file");
  }
  if (face && italic) TTF_SetFontStyle(face, TTF_STYLE_ITALIC);
  if (!face && log_ && !missingLogged_[file]) {
    log_->Warning("Cannot open the font " + file + ": " + TTF_GetError());
    missingLogged_[file] = true;
  }
  faces_[key] = face;
  return face;
}

TTF_Font* FontLibrary::Face(const std::string& path, int pixelSize, bool italic) {
  const std::string file = FileOf(path);
  if (file.empty() && !path.empty() && log_ && !missingLogged_[path]) {
    log_->Warning("No font at resource path \"" + path + "\"; the default font stands in");
    missingLogged_[path] = true;
  }
  if (TTF_Font* f = Open(file, pixelSize, italic)) return f;
  return Fallback(path, pixelSize, italic);
}

TTF_Font* FontLibrary::Fallback(const std::string& path, int pixelSize, bool italic) {
  const bool bold = path.find("Bold") != std::string::npos;
  return Open(bold ? fallbackBold_ : fallbackRegular_, pixelSize, italic);
}

}  // namespace cardorin
