/*
 * Turns PNG and JPEG bytes into RGBA pixels and back, either as a whole picture or row by row.
 * Decoding picks the format by its leading bytes, reads the header, and checks the size against
 * the limits before memory for the pixels is allocated. Both C libraries report errors by longjmp,
 * so their calls sit in small functions that return false, while the codec's methods own the
 * buffers, log the reason and release the library's state. The row decoders call Shrink, then
 * Start, then Row for each line; the row encoders take rows until Finish.
 */
#include "PngJpegCodec.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cardorin/Log.h"

namespace cardorin {
namespace {

bool IsPng(const Bytes& b) {
  // png_sig_cmp returns 0 for a match and reads all eight bytes, hence the size test first.
  return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0;
}

bool IsJpeg(const Bytes& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// The encoders step through the pixels by width and height alone, so the buffer must be exactly
// that large: 2 x 3 pixels need 24 bytes. The product is taken in size_t to keep it from
// overflowing int.
bool ValidImage(const RgbaImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// libjpeg reports errors by calling error_exit, which must not return: jump back instead.
struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to mgr, and JpegErrorExit casts it to
  // the whole JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

// Drops libjpeg's warnings and trace messages, which it would otherwise send to standard error.
// Data that causes only warnings still decodes.
void JpegSilence(j_common_ptr, int) {}

// The libjpeg steps live in these plain functions: nothing with a destructor may sit between a
// setjmp and the longjmp back to it, and what they fill belongs to their caller.
bool ReadJpegSize(const Bytes& bytes, int& w, int& h, char* message) {
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilence;
  // setjmp returns 0 when armed and 1 after an error. As info starts zeroed, destroying it is
  // valid even if creation itself failed. `message` must hold JMSG_LENGTH_MAX characters, since
  // the whole array is copied.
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
  // Reading the header sets a default output colour space, so this must come after it and before
  // the start. JCS_EXT_RGBA is libjpeg-turbo's extension that writes a fourth, opaque alpha byte.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  // The caller sized `rgba` from an earlier read of the header; a different output size would
  // write outside that buffer.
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
  // The defaults depend on in_color_space, so they come after it; they also reset the quality
  // tables, so the quality comes after them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg asks for a pointer to mutable data but only reads the row. The alpha byte is
    // dropped, as JPEG has no place for it.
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
  // An error in a later libpng call returns here with a nonzero value and takes the same way out
  // as a failed creation. What `out` holds by then is incomplete, and EncodePng discards it.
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

// ---- By rows ----

// libpng's reader over bytes in memory; its errors jump back to the stage that called it.
struct PngReader {
  const Bytes* bytes = nullptr;
  size_t at = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[200] = {};
  int width = 0, height = 0;
  bool interlaced = false;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // png_error does not return. With 100 bytes and `at` at 90, a request for 12 fails because only
  // 10 remain; subtracting rather than adding avoids overflow with a large length.
  if (r->bytes->size() - r->at < length) png_error(png, "the data ends early");
  std::memcpy(out, r->bytes->data() + r->at, length);
  r->at += length;
}

// libpng requires that an error handler not return. The text is kept in the reader, cut to fit,
// for DecodePngRows to log after the jump.
void PngFailed(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", message);
  png_longjmp(png, 1);
}

void PngQuiet(png_structp, png_const_charp) {}

// The header, and the reader set to give 8-bit RGBA rows as the whole-picture decoder does.
bool PngBegin(PngReader& r) {
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, PngFailed, PngQuiet);
  if (!r.png) return false;
  r.info = png_create_info_struct(r.png);
  if (!r.info) return false;
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &r, ReadPngBytes);
  png_read_info(r.png, r.info);
  r.width = static_cast<int>(png_get_image_width(r.png, r.info));
  r.height = static_cast<int>(png_get_image_height(r.png, r.info));
  r.interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
  const int type = png_get_color_type(r.png, r.info);
  // Expansion turns palettes into RGB, low-depth grey into 8 bits and a tRNS chunk into alpha.
  // That is why alpha is added below only when the file has neither an alpha channel nor tRNS;
  // grey is then still one channel and needs its own step.
  png_set_expand(r.png);
  png_set_scale_16(r.png);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(r.png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_alpha_mode(r.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  // Without a word on its gamma an 8-bit file counts as sRGB and a 16-bit one as linear, as the
  // whole-picture decoder takes them.
  if (png_get_bit_depth(r.png, r.info) == 16 &&
      !png_get_valid(r.png, r.info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP))
    png_set_gamma(r.png, PNG_DEFAULT_sRGB, PNG_GAMMA_LINEAR);
  png_read_update_info(r.png, r.info);
  // Row sizes reflect the transformations only after the update. A 16-bit grey row 10 pixels wide
  // goes from 20 bytes to 10, then 30 as RGB and 40 with alpha, the 10 * 4 expected; any other
  // size would not fit the caller's row buffer.
  return png_get_rowbytes(r.png, r.info) == static_cast<size_t>(r.width) * 4;
}

// A jump target is valid only while the function that set it is running, so each stage sets its
// own. `row` is overwritten for every line: the receiver must use or copy it within Row.
bool PngRead(PngReader& r, uint8_t* row, ImageRows& rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  for (int y = 0; y < r.height; ++y) {
    png_read_row(r.png, row, nullptr);
    rows.Row(row);
  }
  // Reads on to the end of the file, so damage after the last row still gives false, although
  // every row has been delivered.
  png_read_end(r.png, nullptr);
  return true;
}

// libjpeg's decompressor over bytes in memory, in stages as PngReader.
struct JpegReader {
  jpeg_decompress_struct info{};
  JpegError err{};
  bool created = false;
};

bool JpegBegin(JpegReader& r, const Bytes& bytes) {
  r.info.err = jpeg_std_error(&r.err.mgr);
  r.err.mgr.error_exit = JpegErrorExit;
  r.err.mgr.emit_message = JpegSilence;
  if (setjmp(r.err.jump)) return false;
  jpeg_create_decompress(&r.info);
  r.created = true;
  jpeg_mem_src(&r.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&r.info, TRUE);
  return true;
}

// Takes 1, 2, 4 or 8 from DecodeJpegRows and has libjpeg scale by 1/shrink while decoding. The
// output size is known only once this has returned.
bool JpegStart(JpegReader& r, int shrink) {
  if (setjmp(r.err.jump)) return false;
  r.info.out_color_space = JCS_EXT_RGBA;
  r.info.scale_num = 1;
  r.info.scale_denom = static_cast<unsigned>(shrink);
  jpeg_start_decompress(&r.info);
  return r.info.output_components == 4;
}

bool JpegRead(JpegReader& r, uint8_t* row, ImageRows& rows) {
  if (setjmp(r.err.jump)) return false;
  while (r.info.output_scanline < r.info.output_height) {
    JSAMPROW at = row;
    // Any count but 1 means no row was produced; stopping here keeps the loop from turning
    // forever.
    if (jpeg_read_scanlines(&r.info, &at, 1) != 1) return false;
    rows.Row(row);
  }
  jpeg_finish_decompress(&r.info);
  return true;
}

// Encoders fed by rows; a libpng or libjpeg error marks them failed.
class PngRows final : public RowEncoder {
 public:
  // A constructor failure is not thrown but kept in failed_: later rows are ignored and Finish
  // returns nothing. libpng holds the address of out_, so the object must stay where it was built.
  PngRows(int width, int height) : width_(width) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    failed_ = !info_ || !Begin(height);
  }
  ~PngRows() override {
    if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
  }
  void Row(const uint8_t* rgba) override {
    if (!failed_) failed_ = !Write(rgba);
  }
  std::optional<Bytes> Finish() override {
    // The closing chunks are written only by End, so the bytes are complete, and may be moved out,
    // only after it succeeds. Finish is meant for one call.
    if (failed_ || !End()) return std::nullopt;
    return std::move(out_);
  }

 private:
  bool Begin(int height) {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_write_fn(png_, &out_, AppendPng, FlushPng);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
    return true;
  }
  bool Write(const uint8_t* rgba) {
    // Set again for every row, because the target set in Begin died when Begin returned.
    if (setjmp(png_jmpbuf(png_))) return false;
    png_write_row(png_, rgba);
    return true;
  }
  bool End() {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_write_end(png_, nullptr);
    return true;
  }

  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int width_;
  Bytes out_;
  bool failed_ = false;
};

// The same contract as PngRows, over libjpeg: the first error sets failed_, and each method that
// calls the library sets its own jump target.
class JpegRows final : public RowEncoder {
 public:
  JpegRows(int width, int height, int quality) {
    info_.err = jpeg_std_error(&err_.mgr);
    err_.mgr.error_exit = JpegErrorExit;
    failed_ = !Begin(width, height, quality);
  }
  ~JpegRows() override {
    jpeg_destroy_compress(&info_);
    std::free(buffer_);
  }
  void Row(const uint8_t* rgba) override {
    if (!failed_) failed_ = !Write(rgba);
  }
  std::optional<Bytes> Finish() override {
    if (failed_ || !End()) return std::nullopt;
    // libjpeg settles buffer_ and size_ when compression finishes, so they are read only after End
    // has succeeded.
    return Bytes(buffer_, buffer_ + size_);
  }

 private:
  bool Begin(int width, int height, int quality) {
    if (setjmp(err_.jump)) return false;
    jpeg_create_compress(&info_);
    jpeg_mem_dest(&info_, &buffer_, &size_);
    info_.image_width = static_cast<JDIMENSION>(width);
    info_.image_height = static_cast<JDIMENSION>(height);
    info_.input_components = 4;
    info_.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info_);
    jpeg_set_quality(&info_, quality, TRUE);
    jpeg_start_compress(&info_, TRUE);
    return true;
  }
  bool Write(const uint8_t* rgba) {
    if (setjmp(err_.jump)) return false;
    auto* row = const_cast<JSAMPROW>(rgba);
    jpeg_write_scanlines(&info_, &row, 1);
    return true;
  }
  bool End() {
    if (setjmp(err_.jump)) return false;
    jpeg_finish_compress(&info_);
    return true;
  }

  jpeg_compress_struct info_{};
  JpegError err_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
  bool failed_ = false;
};
}  // namespace

// The sides must be positive and the area within the limit too. The product is taken in 64 bits:
// 65536 x 65536 is 4294967296, beyond a 32-bit int.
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
  // Reads only the header, so the size can be refused before the pixels are allocated. After
  // success the png_image holds memory until the read finishes or png_image_free is called.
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
  // Set before the allocation, because PNG_IMAGE_SIZE counts bytes by this format: four for each
  // pixel. The stride of 0 passed below means rows packed without gaps.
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
  // A first pass over the header alone; DecompressJpeg then starts again from the beginning of the
  // same bytes.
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
  // The bytes are copied into the result, because libjpeg allocates its buffer with malloc and a
  // vector cannot take that over.
  if (ok) out.emplace(buffer, buffer + size);
  std::free(buffer);
  return out;
}

bool PngJpegCodec::DecodeRows(const Bytes& bytes, ImageRows& rows) {
  if (IsPng(bytes)) return DecodePngRows(bytes, rows);
  if (IsJpeg(bytes)) return DecodeJpegRows(bytes, rows);
  Refuse("the data is neither PNG nor JPEG");
  return false;
}

bool PngJpegCodec::DecodePngRows(const Bytes& bytes, ImageRows& rows) {
  PngReader r;
  r.bytes = &bytes;
  const bool begun = PngBegin(r);
  // Every way out must call this once. It copes with a reader that was only partly created, as
  // PngBegin can fail at any step.
  auto end = [&r] { png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr); };
  if (!begun) {
    Refuse(std::string("a PNG that cannot be read: ") + r.message);
    end();
    return false;
  }
  if (!Fits(r.width, r.height)) {
    Refuse("refused a PNG of " + std::to_string(r.width) + " x " + std::to_string(r.height) +
           " pixels");
    end();
    return false;
  }
  if (r.interlaced) {  // its rows come in seven passes: decoded whole
    end();
    return ImageCodec::DecodeRows(bytes, rows);
  }
  // Zero means the receiver declines the picture, which is neither logged nor started. Any other
  // answer leaves a PNG at full size, as Start is told here.
  if (rows.Shrink(r.width, r.height) == 0) {
    end();
    return false;
  }
  rows.Start(r.width, r.height);
  std::vector<uint8_t> row(static_cast<size_t>(r.width) * 4);
  const bool read = PngRead(r, row.data(), rows);
  if (!read) Refuse(std::string("a PNG that cannot be decoded: ") + r.message);
  end();
  return read;
}

bool PngJpegCodec::DecodeJpegRows(const Bytes& bytes, ImageRows& rows) {
  JpegReader r;
  auto end = [&r] {
    if (r.created) jpeg_destroy_decompress(&r.info);
  };
  if (!JpegBegin(r, bytes)) {
    Refuse(std::string("a JPEG that cannot be read: ") + r.err.message);
    end();
    return false;
  }
  const int w = static_cast<int>(r.info.image_width), h = static_cast<int>(r.info.image_height);
  if (!Fits(w, h)) {
    Refuse("refused a JPEG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
    end();
    return false;
  }
  const int shrink = rows.Shrink(w, h);
  if (shrink == 0) {
    end();
    return false;
  }
  // libjpeg is asked only for powers of two up to 8, never more than the receiver allows: 5 gives
  // 4, and 20 gives 8. At a factor of 4, a picture 1000 wide comes out 250 wide.
  int factor = 1;
  while (factor < 8 && factor * 2 <= shrink) factor *= 2;
  bool read = JpegStart(r, factor);
  if (read) {
    rows.Start(static_cast<int>(r.info.output_width), static_cast<int>(r.info.output_height));
    // Sized from the scaled output, not from the header's width.
    std::vector<uint8_t> row(static_cast<size_t>(r.info.output_width) * 4);
    read = JpegRead(r, row.data(), rows);
  }
  // JpegStart and JpegRead can also return false without a libjpeg error; the message is then
  // still empty and a general text stands in. Rows may already have been delivered by this point.
  if (!read)
    Refuse(std::string("a JPEG that cannot be decoded: ") +
           (r.err.message[0] ? r.err.message : "unexpected output"));
  end();
  return read;
}

// Always returns an encoder. A size libpng refuses, such as zero, shows only when Finish returns
// nothing.
std::unique_ptr<RowEncoder> PngJpegCodec::StartPng(int width, int height) {
  return std::make_unique<PngRows>(width, height);
}

std::unique_ptr<RowEncoder> PngJpegCodec::StartJpeg(int width, int height) {
  return std::make_unique<JpegRows>(width, height, kJpegQuality);
}

}  // namespace cardorin
