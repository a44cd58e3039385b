// PNG and JPEG decoding and encoding, and the pictures the codec must refuse: too many pixels
// (judged from the header alone), broken or foreign bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "BannerPicture.h"
#include "MemoryLog.h"
#include "PngJpegCodec.h"
#include "cardorin/RgbaShrink.h"
#include "cardorin/RuntimeSprite.h"

using namespace cardorin;

namespace {

RgbaImage Gradient(int w, int h) {
  RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = 128;
      p[3] = static_cast<uint8_t>(x % 2 ? 255 : 64);
    }
  return image;
}

void PutBigEndian(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The header of a hand-made PNG: its bit depth, colour type and interlacing, and the chunks
// between IHDR and IDAT (a palette, a transparency).
struct PngForm {
  uint8_t depth = 8, colourType = 0, interlace = 0;
  std::vector<std::pair<const char*, Bytes>> chunks;
};

// A PNG written by hand, byte by byte: grey 8-bit unless `form` says otherwise, one filter byte
// and the pixels per row.
Bytes HandMadePng(uint32_t w, uint32_t h, const Bytes& rows, const PngForm& form = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBigEndian(ihdr, w);
  PutBigEndian(ihdr, h);
  ihdr.insert(ihdr.end(), {form.depth, form.colourType, 0, 0, form.interlace});
  PutChunk(png, "IHDR", ihdr);
  for (const auto& [type, data] : form.chunks) PutChunk(png, type, data);
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  Bytes z(size);
  compress(z.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
  z.resize(size);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return png;
}

TEST(ImageCodecTest, AHandMadePngDecodesToItsPixels) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  // 2 x 2 grey: black, white / 0x40, 0x80.
  auto image = codec.Decode(HandMadePng(2, 2, {0, 0x00, 0xFF, 0, 0x40, 0x80}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  const std::vector<uint8_t> expected = {0,    0,    0,    255, 255,  255,  255,  255,
                                         0x40, 0x40, 0x40, 255, 0x80, 0x80, 0x80, 255};
  EXPECT_EQ(image->rgba, expected);
}

TEST(ImageCodecTest, PngRoundTripsExactlyAndJpegClosely) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  const RgbaImage source = Gradient(37, 21);

  auto png = codec.EncodePng(source);
  ASSERT_TRUE(png);
  EXPECT_EQ((*png)[1], 'P');
  auto back = codec.Decode(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, source.rgba);

  auto jpeg = codec.EncodeJpeg(source);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ((*jpeg)[0], 0xFF);
  EXPECT_EQ((*jpeg)[1], 0xD8);
  auto decoded = codec.Decode(*jpeg);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, 37);
  ASSERT_EQ(decoded->height, 21);
  long long error = 0;
  for (size_t i = 0; i < source.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) error += std::abs(decoded->rgba[i + c] - source.rgba[i + c]);
    EXPECT_EQ(decoded->rgba[i + 3], 255) << "JPEG has no alpha";
  }
  EXPECT_LT(error / static_cast<long long>(source.rgba.size() / 4 * 3), 8) << "mean error";
}

TEST(ImageCodecTest, TooManyPixelsAreRefusedFromTheHeaderAlone) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  // Claims 30000 x 30000 but carries one row: only the header may be read.
  Bytes row(30001, 0);
  EXPECT_FALSE(codec.Decode(HandMadePng(30000, 30000, row)));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("30000 x 30000"), std::string::npos);

  // The same size written into a real JPEG's frame header.
  auto jpeg = codec.EncodeJpeg(Gradient(16, 16));
  ASSERT_TRUE(jpeg);
  for (size_t i = 2; i + 8 < jpeg->size(); ++i) {
    if ((*jpeg)[i] == 0xFF && (*jpeg)[i + 1] == 0xC0) {
      for (size_t at : {i + 5, i + 7}) {
        (*jpeg)[at] = 30000 >> 8;
        (*jpeg)[at + 1] = 30000 & 0xFF;
      }
      break;
    }
  }
  EXPECT_FALSE(codec.Decode(*jpeg));
  EXPECT_NE(log.Lines().back().find("JPEG of 30000 x 30000"), std::string::npos);

  ImageLimits small{100, 100 * 50};
  PngJpegCodec strict(&log, small);
  EXPECT_TRUE(strict.Decode(*codec.EncodePng(Gradient(100, 50))));
  EXPECT_FALSE(strict.Decode(*codec.EncodePng(Gradient(101, 10))));
  EXPECT_FALSE(strict.Decode(*codec.EncodePng(Gradient(100, 51))));
}

TEST(ImageCodecTest, BrokenOrForeignBytesAreRefusedNotTrusted) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  auto png = *codec.EncodePng(Gradient(20, 20));
  auto jpeg = *codec.EncodeJpeg(Gradient(20, 20));
  const Bytes truncatedPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  const Bytes headerOnlyJpeg(jpeg.begin(), jpeg.begin() + 20);
  Bytes flippedPng = png;
  flippedPng[png.size() / 2] ^= 0xFF;  // inside the image data: the CRC no longer matches
  for (const Bytes& bad :
       {Bytes{}, Bytes{'G', 'I', 'F', '8', '9', 'a'}, truncatedPng, headerOnlyJpeg, flippedPng})
    EXPECT_FALSE(codec.Decode(bad)) << bad.size();
  EXPECT_EQ(log.Lines().size(), 5u);
  EXPECT_FALSE(codec.EncodePng(RgbaImage{2, 2, {}})) << "pixels missing";
  EXPECT_FALSE(codec.EncodeJpeg(RgbaImage{0, 0, {}}));
}

// Takes rows as a banner would, asking for them shrunk by `shrink`; keeps what it was given.
struct RowsTaken : ImageRows {
  explicit RowsTaken(int shrink = 1) : shrink(shrink) {}
  int Shrink(int width, int height) override {
    own = {width, height};
    return shrink;
  }
  void Start(int width, int height) override { image = {width, height, {}}; }
  void Row(const uint8_t* rgba) override {
    image.rgba.insert(image.rgba.end(), rgba, rgba + static_cast<size_t>(image.width) * 4);
  }
  int shrink;
  std::pair<int, int> own{0, 0};
  RgbaImage image;
};

// By rows a PNG of every colour type, depth and interlacing, and a JPEG, decode to exactly what
// the whole-picture decoder gives.
TEST(ImageCodecTest, DecodingByRowsGivesWhatTheWholeDecoderGives) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  const Bytes palette = {255, 0, 0, 0, 0, 255, 10, 200, 30};
  const std::vector<std::pair<const char*, Bytes>> pictures = {
      {"RGBA", *codec.EncodePng(Gradient(37, 21))},
      {"grey", HandMadePng(2, 2, {0, 0x00, 0xFF, 0, 0x40, 0x80})},
      {"RGB", HandMadePng(2, 1, {0, 1, 2, 3, 250, 251, 252}, {8, 2})},
      {"grey and alpha", HandMadePng(2, 1, {0, 90, 128, 200, 255}, {8, 4})},
      {"16-bit grey", HandMadePng(2, 1, {0, 0x12, 0x34, 0xFE, 0xDC}, {16, 0})},
      {"palette, see-through",
       HandMadePng(3, 1, {0, 0, 1, 2}, {8, 3, 0, {{"PLTE", palette}, {"tRNS", {255, 0}}}})},
      {"interlaced", HandMadePng(1, 1, {0, 77}, {8, 0, 1})},
      {"JPEG", *codec.EncodeJpeg(Gradient(37, 21))},
  };
  for (const auto& [name, bytes] : pictures) {
    const std::optional<RgbaImage> whole = codec.Decode(bytes);
    ASSERT_TRUE(whole) << name;
    RowsTaken rows;
    ASSERT_TRUE(codec.DecodeRows(bytes, rows)) << name;
    EXPECT_EQ(rows.own, std::pair(whole->width, whole->height)) << name;
    EXPECT_EQ(rows.image.width, whole->width) << name;
    EXPECT_EQ(rows.image.height, whole->height) << name;
    EXPECT_EQ(rows.image.rgba, whole->rgba) << name;
  }
  EXPECT_TRUE(log.Lines().empty());
}

// A JPEG comes shrunk by the largest of 2, 4 and 8 no more than asked, each side rounded up, and
// looks as the picture shrunk; a PNG, which cannot be decoded so, comes whole.
TEST(ImageCodecTest, AJpegDecodesShrunkAsAskedAndAPngWhole) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  const RgbaImage source = Gradient(75, 41);
  const Bytes jpeg = *codec.EncodeJpeg(source);
  for (const auto& [asked, factor] :
       {std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 4}, std::pair{8, 8}, std::pair{100, 8}}) {
    RowsTaken rows(asked);
    ASSERT_TRUE(codec.DecodeRows(jpeg, rows)) << asked;
    EXPECT_EQ(rows.own, std::pair(75, 41));
    ASSERT_EQ(rows.image.width, (75 + factor - 1) / factor) << asked;
    ASSERT_EQ(rows.image.height, (41 + factor - 1) / factor) << asked;
    const RgbaImage expected = ShrinkRgba(*codec.Decode(jpeg), factor);
    long long error = 0;
    for (size_t i = 0; i < expected.rgba.size(); ++i)
      error += std::abs(rows.image.rgba[i] - expected.rgba[i]);
    EXPECT_LT(error / static_cast<long long>(expected.rgba.size()), 6) << asked;
  }
  RowsTaken rows(8);
  ASSERT_TRUE(codec.DecodeRows(*codec.EncodePng(source), rows));
  EXPECT_EQ(rows.image.rgba, source.rgba);
}

// Encoders fed row by row write the very bytes the whole-picture encoders write.
TEST(ImageCodecTest, EncodingByRowsWritesWhatTheWholeEncoderWrites) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  const RgbaImage source = Gradient(37, 21);
  for (bool png : {true, false}) {
    std::unique_ptr<RowEncoder> encoder =
        png ? codec.StartPng(source.width, source.height) : codec.StartJpeg(37, 21);
    for (int y = 0; y < source.height; ++y)
      encoder->Row(source.rgba.data() + static_cast<size_t>(y) * source.width * 4);
    EXPECT_EQ(encoder->Finish(), png ? codec.EncodePng(source) : codec.EncodeJpeg(source)) << png;
  }
}

// What the whole-picture decoder refuses fails by rows too, each with its log line, the oversized
// before any row; and a taker that stops at the size gets no rows.
TEST(ImageCodecTest, DecodingByRowsRefusesWhatTheWholeDecoderRefuses) {
  MemoryLog log(false);
  PngJpegCodec codec(&log);
  const Bytes png = *codec.EncodePng(Gradient(20, 20));
  const Bytes jpeg = *codec.EncodeJpeg(Gradient(20, 20));
  Bytes flippedPng = png;
  flippedPng[png.size() / 2] ^= 0xFF;
  const std::vector<std::pair<Bytes, const char*>> bad = {
      {Bytes{'G', 'I', 'F', '8', '9', 'a'}, "neither PNG nor JPEG"},
      {Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), "PNG that cannot"},
      {flippedPng, "PNG that cannot"},
      {Bytes(jpeg.begin(), jpeg.begin() + 20), "JPEG that cannot"},
      {HandMadePng(30000, 30000, Bytes(30001, 0)), "PNG of 30000 x 30000"},
  };
  for (const auto& [bytes, line] : bad) {
    RowsTaken rows;
    EXPECT_FALSE(codec.DecodeRows(bytes, rows)) << line;
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find(line), std::string::npos) << log.Lines().back();
  }
  EXPECT_EQ(log.Lines().size(), bad.size());
  for (const Bytes& good : {png, jpeg}) {
    RowsTaken stops(0);
    EXPECT_FALSE(codec.DecodeRows(good, stops));
    EXPECT_TRUE(stops.image.rgba.empty());
  }
}

// A codec that decodes only whole pictures, as the browser's does.
class WholeOnlyCodec final : public ImageCodec {
 public:
  std::optional<RgbaImage> Decode(const Bytes& b) override { return codec.Decode(b); }
  std::optional<Bytes> EncodePng(const RgbaImage& i) override { return codec.EncodePng(i); }
  std::optional<Bytes> EncodeJpeg(const RgbaImage& i) override { return codec.EncodeJpeg(i); }
  PngJpegCodec codec{nullptr};
};

// The banner's picture and the cache's bytes are the same whether the codec decodes by rows or
// only whole pictures (which it then encodes for the cache as they are, without a second copy).
TEST(ImageCodecTest, TheBannersPictureIsTheSameByRowsAsFromAWholeDecode) {
  PngJpegCodec byRows(nullptr);
  WholeOnlyCodec whole;
  ASSERT_TRUE(byRows.DecodesByRows());
  ASSERT_FALSE(whole.DecodesByRows());
  const BannerTarget target{{640, 1136}, 0.5f};
  for (const auto& [name, bytes] : std::vector<std::pair<const char*, Bytes>>{
           {"PNG", *byRows.EncodePng(Gradient(1500, 700))},
           {"JPEG", *byRows.EncodeJpeg(Gradient(1500, 700))}}) {
    for (CacheForm form : {CacheForm::None, CacheForm::Png, CacheForm::Jpeg}) {
      const BannerPicture a = MakeBannerPicture(byRows, bytes, target, form);
      const BannerPicture b = MakeBannerPicture(whole, bytes, target, form);
      ASSERT_TRUE(a.sprite && b.sprite) << name;
      EXPECT_EQ(a.sprite->width, 1500);
      EXPECT_EQ(a.sprite->height, 700);
      EXPECT_EQ(b.sprite->width, 1500);
      const RgbaImage* pa = RuntimePixels(*a.sprite);
      const RgbaImage* pb = RuntimePixels(*b.sprite);
      const std::array<int, 2> drawn = DrawnPixels(1500, 700, target);
      EXPECT_EQ(pa->width, drawn[0]) << name;
      EXPECT_EQ(pa->height, drawn[1]) << name;
      EXPECT_EQ(a.sprite->opaque, std::string(name) == "JPEG") << name;
      EXPECT_EQ(b.sprite->opaque, a.sprite->opaque) << name;
      if (form != CacheForm::None || std::string(name) == "PNG") {  // a JPEG by rows comes shrunk
        EXPECT_EQ(pa->rgba, pb->rgba) << name << static_cast<int>(form);
      }
      EXPECT_EQ(a.encoded, b.encoded) << name << static_cast<int>(form);
      EXPECT_EQ(a.encoded.has_value(), form != CacheForm::None);
    }
  }
}
}  // namespace

// The banner's pixels shrink by a whole factor: each pixel the mean of its block, see-through
// pixels lending no colour, the short blocks at the edges counted by their own size.
TEST(ImageCodecTest, ShrinkingAveragesEachBlockByItsAlpha) {
  RgbaImage image{3, 2, std::vector<uint8_t>(3 * 2 * 4)};
  auto set = [&](int x, int y, std::array<uint8_t, 4> c) {
    std::copy(c.begin(), c.end(), image.rgba.begin() + (y * 3 + x) * 4);
  };
  set(0, 0, {0, 0, 255, 255});  // the first block: one opaque blue, one clear red, two clear
  set(1, 0, {255, 0, 0, 0});
  set(2, 0, {200, 100, 0, 255});  // the edge block: two pixels
  set(2, 1, {0, 100, 200, 255});
  const RgbaImage small = ShrinkRgba(image, 2);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 1);
  const std::vector<uint8_t> expected = {0, 0, 255, 64, 100, 100, 100, 255};
  EXPECT_EQ(small.rgba, expected);
  EXPECT_EQ(ShrinkRgba(image, 1).rgba, image.rgba);
}

// Resizing to any size, smaller or larger: a flat picture stays flat to its edges, clear pixels
// lend their neighbours no colour, and the halves of a two-colour picture keep their colours.
TEST(ImageCodecTest, ResizingKeepsColoursAndLendsClearPixelsNone) {
  const int w = 40, h = 10;
  RgbaImage image{w, h, std::vector<uint8_t>(w * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::array<uint8_t, 4> c =
          x < w / 2 ? std::array<uint8_t, 4>{255, 0, 0, 0} : std::array<uint8_t, 4>{0, 0, 255, 255};
      std::copy(c.begin(), c.end(), image.rgba.begin() + (y * w + x) * 4);
    }
  for (const auto& [tw, th] : {std::pair{7, 3}, std::pair{13, 10}, std::pair{97, 31}}) {
    const RgbaImage out = ResizeRgba(image, tw, th);
    ASSERT_EQ(out.width, tw);
    ASSERT_EQ(out.height, th);
    ASSERT_EQ(out.rgba.size(), static_cast<size_t>(tw * th * 4));
    for (int y = 0; y < th; ++y) {
      const uint8_t* left = &out.rgba[static_cast<size_t>(y * tw) * 4];
      const uint8_t* right = &out.rgba[static_cast<size_t>(y * tw + tw - 1) * 4];
      EXPECT_EQ(left[3], 0) << tw << "x" << th;
      EXPECT_EQ((std::array<uint8_t, 4>{right[0], right[1], right[2], right[3]}),
                (std::array<uint8_t, 4>{0, 0, 255, 255}))
          << tw << "x" << th;
      for (int x = 0; x < tw; ++x) {
        const uint8_t* p = &out.rgba[static_cast<size_t>(y * tw + x) * 4];
        EXPECT_EQ(p[0], 0) << "red from a clear pixel at " << x;
      }
    }
  }
  EXPECT_EQ(ResizeRgba(image, w, h).rgba, image.rgba);
}
