#include "PngJpegCodec.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cardorin/Log.h"

namespace cardorin {
namespace {

bool IsPng(const Bytes& b) {
  return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0;
}

bool IsJpeg(const Bytes& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool ValidImage(const RgbaImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// libjpeg reports errors by calling error_exit, which must not return: jump back instead.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

// The libjpeg steps live in these plain functions: nothing with a destructor may sit between a
// setjmp and the longjmp back to it, and what they fill belongs to their caller.
bool ReadJpegSize(const Bytes& bytes, int& w, int& h, char* message) {
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilence;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::memcpy(message, err.message, sizeof err.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  w = static_cast<int>(info.image_width);
  h = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return true;
}

bool DecompressJpeg(const Bytes& bytes, uint8_t* rgba, int w, int h, char* message) {
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilence;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::memcpy(message, err.message, sizeof err.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (static_cast<int>(info.output_width) != w || static_cast<int>(info.output_height) != h ||
      info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    std::strcpy(message, "unexpected output size");
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgba + static_cast<size_t>(info.output_scanline) * w * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool CompressJpeg(const RgbaImage& image, int quality, unsigned char** buffer,
                  unsigned long* size) {
  jpeg_compress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(image.rgba.data() +
                                     static_cast<size_t>(info.next_scanline) * image.width * 4);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushPng(png_structp) {}

// One pass of libpng's row writer into `out`; false on any libpng error.
bool CompressPng(const RgbaImage& image, Bytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * image.width * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngJpegCodec::Fits(int width, int height) const {
  return width > 0 && height > 0 && width <= limits_.maxSide && height <= limits_.maxSide &&
         static_cast<long long>(width) * height <= limits_.maxPixels;
}

void PngJpegCodec::Refuse(const std::string& why) {
  if (log_) log_->Warning("Images: " + why);
}

std::optional<RgbaImage> PngJpegCodec::Decode(const Bytes& bytes) {
  if (IsPng(bytes)) return DecodePng(bytes);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes);
  Refuse("the data is neither PNG nor JPEG");
  return std::nullopt;
}

std::optional<RgbaImage> PngJpegCodec::DecodePng(const Bytes& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    Refuse(std::string("a PNG that cannot be read: ") + png.message);
    return std::nullopt;
  }
  const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
  if (!Fits(w, h)) {
    Refuse("refused a PNG of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
           " pixels");
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image{w, h, std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    Refuse(std::string("a PNG that cannot be decoded: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::optional<RgbaImage> PngJpegCodec::DecodeJpeg(const Bytes& bytes) {
  int w = 0, h = 0;
  char message[JMSG_LENGTH_MAX] = {};
  if (!ReadJpegSize(bytes, w, h, message)) {
    Refuse(std::string("a JPEG that cannot be read: ") + message);
    return std::nullopt;
  }
  if (!Fits(w, h)) {
    Refuse("refused a JPEG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
    return std::nullopt;
  }
  RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  if (!DecompressJpeg(bytes, image.rgba.data(), w, h, message)) {
    Refuse(std::string("a JPEG that cannot be decoded: ") + message);
    return std::nullopt;
  }
  return image;
}

std::optional<Bytes> PngJpegCodec::EncodePng(const RgbaImage& image) {
  if (!ValidImage(image)) return std::nullopt;
  Bytes out;
  if (!CompressPng(image, out)) return std::nullopt;
  return out;
}

std::optional<Bytes> PngJpegCodec::EncodeJpeg(const RgbaImage& image) {
  if (!ValidImage(image)) return std::nullopt;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = CompressJpeg(image, kJpegQuality, &buffer, &size);
  std::optional<Bytes> out;
  if (ok) out.emplace(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace cardorin
