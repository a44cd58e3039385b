/*
 * Resolves resource paths to files under a root folder and caches the sprites, fonts and sounds it
 * describes. The constructor fills the sprite cache from the manifest; LoadSprite turns to the PNG
 * header only for pictures not listed there. FileOf does the lookup for the loaders by trying a
 * list of extensions. Only descriptions are kept here, such as sizes and playing times, not pixels
 * or samples, while text tables are read afresh on each call.
 */
#include "FileResources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace cardorin {
namespace {

bool FileExists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The width and height from a PNG's header, when the manifest does not list the picture.
bool PngSize(const std::string& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  // Covers the 8 signature bytes, the 8 bytes of the first chunk's length and type, then the width
  // at 16 and the height at 20.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSig[i]) return false;
  auto be32 = [&](int at) {
    // Big-endian: the bytes 0, 0, 1, 44 give 256 + 44 = 300. A value with its top bit set turns
    // negative and is refused below.
    return static_cast<int>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
                            (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]});
  };
  w = be32(16);
  h = be32(20);
  return w > 0 && h > 0;
}

// Seconds of a PCM WAV file; 0 when its header is not one.
float WavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[44];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return 0;
  if (std::string(reinterpret_cast<char*>(h), 4) != "RIFF") return 0;
  auto le32 = [&](int at) {
    return uint32_t{h[at]} | (uint32_t{h[at + 1]} << 8) | (uint32_t{h[at + 2]} << 16) |
           (uint32_t{h[at + 3]} << 24);
  };
  const uint32_t byteRate = le32(28);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<uint32_t>(in.tellg());
  // Counts everything after a 44-byte header as samples: a file of 176444 bytes at 88200 bytes per
  // second lasts 2 seconds. A rate of 0 gives 0 instead of a division by zero.
  return byteRate ? static_cast<float>(size - 44) / static_cast<float>(byteRate) : 0;
}

// Seconds of an Ogg Vorbis file: the last page's granule position (the samples of one channel
// so far) over the rate in the identification header; 0 when it is not such a file.
float OggVorbisLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const size_t id = head.find(std::string("\x01vorbis", 7));
  // The rate takes 4 bytes at 12 past the match: 7 for the packet type and "vorbis", 4 for the
  // version and 1 for the channel count. Hence the need for 16 bytes from id.
  if (head.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > head.size()) return 0;
  auto le = [](const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  const uint64_t rate = le(head, id + 12, 4);
  // A file shorter than 512 bytes leaves the stream in a failed state, in which the seeks below
  // would not work.
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // An Ogg page is at most 65307 bytes long, so this tail holds the start of the last page.
  const std::streamoff tailStart = std::max<std::streamoff>(0, size - 65536);  // a page at most
  std::string tail(static_cast<size_t>(size - tailStart), '\0');
  in.seekg(tailStart);
  if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return 0;
  const size_t last = tail.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > tail.size()) return 0;
  // The granule position is 8 little-endian bytes at 6 into the page header: 441000 at a rate of
  // 44100 gives 10 seconds.
  return static_cast<float>(static_cast<double>(le(tail, last + 6, 8)) / static_cast<double>(rate));
}

// "PATH<tab>WIDTH HEIGHT LEFT BOTTOM RIGHT TOP", the numbers apart by blanks; false for a line
// without all six.
bool ParseManifestLine(std::string_view line, Sprite& sprite) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return false;
  // Set before the numbers are checked, so after a false return the sprite is half filled and has
  // to be thrown away.
  sprite.path = std::string(line.substr(0, tab));
  const char* p = line.data() + tab + 1;
  const char* const end = line.data() + line.size();
  for (int* field : {&sprite.width, &sprite.height, &sprite.borderLeft, &sprite.borderBottom,
                     &sprite.borderRight, &sprite.borderTop}) {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first. A
    // number too large for an int fails the line, and text after the sixth number is ignored.
    if (p < end && *p == '+') ++p;
    const auto [next, error] = std::from_chars(p, end, *field);
    if (error != std::errc()) return false;
    p = next;
  }
  return true;
}

}  // namespace

FileResources::FileResources(std::string root, Log* log) : root_(std::move(root)), log_(log) {
  ReadManifest();
}

// The manifest is read before the first frame, so without streams (whose number parsing a
// browser would compile first).
void FileResources::ReadManifest() {
  std::FILE* in = std::fopen((root_ + "/Images/sprites.tsv").c_str(), "rb");
  // A missing manifest is no error: the cache starts empty and LoadSprite measures each picture
  // itself.
  if (!in) return;
  std::string text;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
  std::fclose(in);
  for (size_t at = 0; at < text.size();) {
    // The last line may lack a newline: find then gives npos, min cuts it to the text's size, and
    // at = end + 1 ends the loop.
    const size_t end = std::min(text.find('\n', at), text.size());
    auto s = std::make_shared<Sprite>();
    if (ParseManifestLine(std::string_view(text).substr(at, end - at), *s)) sprites_[s->path] = s;
    at = end + 1;
  }
}

std::string FileResources::FileOf(const std::string& path, const char* const* extensions) const {
  // Refuses ".." anywhere, even inside a name such as "a..b", so that a path cannot step up out of
  // the root.
  if (path.empty() || path.find("..") != std::string::npos) return {};
  // The list ends with a null pointer and its order is the preference: with both x.wav and x.ogg
  // present, LoadSound gets the .wav.
  for (const char* const* e = extensions; *e; ++e) {
    std::string f = root_ + "/" + path + *e;
    if (FileExists(f)) return f;
  }
  return {};
}

std::shared_ptr<Sprite> FileResources::LoadSprite(const std::string& path) {
  // A sprite from the manifest is returned without looking whether its file exists.
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  static const char* const kExt[] = {".png", nullptr};
  const std::string file = FileOf(path, kExt);
  int w = 0, h = 0;
  if (file.empty() || !PngSize(file, w, h)) {
    // Warns once per path, though the file is looked for again on each call. Sounds share this
    // map.
    if (log_ && !missingLogged_[path])
      log_->Warning("No picture at resource path \"" + path + "\"");
    missingLogged_[path] = true;
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->path = path;
  s->width = w;
  s->height = h;
  sprites_[path] = s;
  return s;
}

std::shared_ptr<Font> FileResources::LoadFont(const std::string& path) {
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
  static const char* const kExt[] = {".ttf", ".otf", nullptr};
  // A missing font gives null without a warning, unlike pictures and sounds.
  if (FileOf(path, kExt).empty()) return nullptr;
  auto f = std::make_shared<Font>();
  f->path = path;
  return fonts_[path] = f;
}

std::shared_ptr<Sound> FileResources::LoadSound(const std::string& path) {
  if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
  static const char* const kExt[] = {".wav", ".ogg", nullptr};
  const std::string file = FileOf(path, kExt);
  if (file.empty()) {
    if (log_ && !missingLogged_[path]) log_->Warning("No sound at resource path \"" + path + "\"");
    missingLogged_[path] = true;
    return nullptr;
  }
  auto s = std::make_shared<Sound>();
  s->path = path;
  s->length = file.ends_with(".ogg") ? OggVorbisLength(file) : WavLength(file);
  return sounds_[path] = s;
}

void FileResources::Prepare(const std::string& picturePath) {
  if (prepare_) prepare_(picturePath);
}

bool FileResources::HasEffect(const std::string& name) {
  // Knows a single effect, present only if its picture is; asking loads and caches that picture,
  // or logs its absence.
  return name == "PreFabParticle" && LoadSprite("Images/effects/spark") != nullptr;
}

std::optional<std::string> FileResources::LoadText(const std::string& path) {
  static const char* const kExt[] = {".tsv", nullptr};
  const std::string file = FileOf(path, kExt);
  std::ifstream in(file, std::ios::binary);
  // An empty file name cannot be opened either, so both cases end here, and each failed call logs
  // again. An empty table is no failure and gives an empty string.
  if (file.empty() || !in) {
    if (log_) log_->Warning("No data table at resource path \"" + path + "\"");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace cardorin
