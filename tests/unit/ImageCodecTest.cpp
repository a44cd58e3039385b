// PNG and JPEG decoding and encoding, and the pictures the codec must refuse: too many pixels
// (judged from the header alone), broken or foreign bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "MemoryLog.h"
#include "PngJpegCodec.h"
#include "cardorin/RgbaShrink.h"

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

// A PNG written by hand, byte by byte: grey 8-bit, one filter byte and the pixels per row.
Bytes HandMadePng(uint32_t w, uint32_t h, const Bytes& rows) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBigEndian(ihdr, w);
  PutBigEndian(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
  PutChunk(png, "IHDR", ihdr);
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
