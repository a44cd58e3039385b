/*
 * Converts between PNG or JPEG bytes and RGBA pixels with SDL2_image. Decode tells the format from
 * the first bytes, reads the stated size itself and checks it against the limits before the
 * library decodes anything; each refusal is logged and returns nullopt. Both encoders go through
 * Encoded, which returns nullopt on failure without logging.
 */
#include "SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "cardorin/Log.h"

namespace cardorin {
namespace {

bool IsPng(const Bytes& b) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

bool IsJpeg(const Bytes& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Reads up to four bytes, highest first: 0x02 0x80 gives 640. The caller must have checked that
// they lie within `b`.
uint32_t BigEndian(const Bytes& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + i];
  return v;
}

// The size a PNG's header states; false when it has none.
bool PngSize(const Bytes& b, long long& w, long long& h) {
  // The signature takes 8 bytes, the chunk length 4 and "IHDR" 4, so the width starts at 16 and
  // the height at 20, ending at byte 24.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  w = BigEndian(b, 16, 4);
  h = BigEndian(b, 20, 4);
  return true;
}

// The size in a JPEG's first start-of-frame segment; false when none is found.
bool JpegSize(const Bytes& b, long long& w, long long& h) {
  // Skips the two-byte start-of-image marker.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = BigEndian(b, at + 2, 2);
    // C4, C8 and CC lie within the range but are not frame headers, so they hold no size.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Marker, length, one precision byte, then height before width: 2 + 2 + 1 + 2 + 2 = 9 bytes.
      if (at + 9 > b.size()) return false;
      h = BigEndian(b, at + 5, 2);
      w = BigEndian(b, at + 7, 2);
      return true;
    }
    if (length < 2) return false;
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 puts
    // the next marker at 20.
    at += 2 + length;
  }
  return false;
}

// SDL gets only a pointer and the dimensions, so a shorter buffer would be read past its end.
bool ValidImage(const RgbaImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// A surface over the image's pixels (not a copy); null when SDL refuses.
SDL_Surface* SurfaceOf(const RgbaImage& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                            image.height, 32, image.width * 4,
                                            SDL_PIXELFORMAT_RGBA32);
}

// The bytes an encoder writes into a growing memory buffer.
template <typename Encode>
std::optional<Bytes> Encoded(const RgbaImage& image, Encode encode) {
  if (!ValidImage(image)) return std::nullopt;
  SDL_Surface* surface = SurfaceOf(image);
  if (!surface) return std::nullopt;
  // Room for the raw pixels with every row filter and block header, as stored deflate takes.
  std::vector<uint8_t> buffer(static_cast<size_t>(image.width) * image.height * 4 + image.height +
                              65536);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  std::optional<Bytes> bytes;
  // The encoders return 0 on success, and are told to leave `out` open so its position can still
  // be read.
  if (out && encode(surface, out) == 0) {
    // The position after writing is the encoded size; the rest of the buffer is unused room.
    const Sint64 size = SDL_RWtell(out);
    if (size > 0) bytes = Bytes(buffer.begin(), buffer.begin() + size);
  }
  if (out) SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return bytes;
}

}  // namespace

void SdlImageCodec::Refuse(const std::string& why) {
  if (log_) log_->Warning("Images: " + why);
}

std::optional<RgbaImage> SdlImageCodec::Decode(const Bytes& bytes) {
  const bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes)) {
    Refuse("the data is neither PNG nor JPEG");
    return std::nullopt;
  }
  const char* kind = png ? "PNG" : "JPEG";
  long long w = 0, h = 0;
  if (!(png ? PngSize(bytes, w, h) : JpegSize(bytes, w, h))) {
    Refuse(std::string("a ") + kind + " that cannot be read: no size in its header");
    return std::nullopt;
  }
  // The sides are tested before the product: a PNG can state 4294967295 each way, and that product
  // would overflow long long.
  if (w <= 0 || h <= 0 || w > limits_.maxSide || h > limits_.maxSide || w * h > limits_.maxPixels) {
    Refuse(std::string("refused a ") + kind + " of " + std::to_string(w) + " x " +
           std::to_string(h) + " pixels");
    return std::nullopt;
  }
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close `in`, even when loading fails.
  SDL_Surface* decoded = in ? IMG_Load_RW(in, 1) : nullptr;
  SDL_Surface* rgba =
      decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (decoded) SDL_FreeSurface(decoded);
  // The copy below is sized by the header's w and h, so the decoded surface must match them
  // exactly.
  if (!rgba || rgba->w != w || rgba->h != h) {
    Refuse(std::string("a ") + kind + " that cannot be decoded: " + IMG_GetError());
    if (rgba) SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  RgbaImage image{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  // Copies row by row because SDL may pad its rows to `pitch` bytes, while RgbaImage holds exactly
  // w * 4 per row.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<Bytes> SdlImageCodec::EncodePng(const RgbaImage& image) {
  return Encoded(image, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SavePNG_RW(s, out, 0); });
}

std::optional<Bytes> SdlImageCodec::EncodeJpeg(const RgbaImage& image) {
  return Encoded(image, [](SDL_Surface* s, SDL_RWops* out) {
    return IMG_SaveJPG_RW(s, out, 0, kJpegQuality);
  });
}

}  // namespace cardorin
