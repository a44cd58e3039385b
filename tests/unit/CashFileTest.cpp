/*
 * Checks both directions of the cash file, an NRBF stream holding one class record whose int64
 * member `cash` is the balance. The writer is held to a byte table, which the reader tests then
 * cut short or lengthen. Streams the writer would not produce come from Nrbf, a small builder
 * whose calls append one piece each, so a case can be wrong in a single place. The reader has to
 * return the balance or nothing, and with nothing comes a text that names the reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "CashFile.h"

namespace cardorin {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes NRBF pieces by hand, the way another program's serializer would lay them out.
class Nrbf {
 public:
  // The builder's methods append to `bytes` and return the builder, so the order of the calls is
  // the layout of the stream. Nothing is checked: a wrong count or a missing record is written as
  // given, which the malformed cases need.
  Nrbf& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // The cast to unsigned keeps the bit pattern, so -1 becomes four bytes of 0xFF.
  Nrbf& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  Nrbf& I64(int64_t v) { return Le(static_cast<uint64_t>(v), 8); }
  Nrbf& Str(const std::string& s) {
    size_t n = s.size();
    // The length goes first, seven bits to a byte from the low end, with the top bit set while
    // more follow: 200 becomes 0xC8 0x01. The loop runs at least once, so an empty string still
    // gets its zero byte.
    do {
      U8(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Nrbf& Raw(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // Seventeen bytes: the record type and four int32 values. The defaults are what the reader
  // accepts; tests pass another root or version to be refused.
  Nrbf& Header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
    return U8(0).I32(root).I32(-1).I32(major).I32(minor);
  }
  Nrbf& Library(int32_t id, const std::string& module) {
    // The version differs from the one in the byte table, so a reader that compared the whole
    // library name would fail.
    return U8(12).I32(id).Str(module + ", Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  }
  // Only the beginning of the record. The caller must add the member names, a kind byte for each,
  // a primitive type for each, the library id and then the values, in this order.
  Nrbf& ClassStart(int32_t id, int32_t members) {
    return U8(5).I32(id).Str("GameController+PlayerDataLong").I32(members);
  }
  Bytes bytes;

 private:
  Nrbf& Le(uint64_t v, int n) {
    // Low byte first: 100000 is 0x186A0 and comes out as A0 86 01 00.
    for (int i = 0; i < n; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

// The cash file of a 100000 balance, record by record.
const Bytes kFileOf100000 = {
    // serialization header: type, root id 1, header id -1, version 1.0
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00,
    // binary library: type, id 2, name of 63 bytes
    0x0C, 0x02, 0x00, 0x00, 0x00, 0x3F, 'C', 'a', 'r', 'd', 'o', 'r', 'i', 'n', ',', ' ', 'V', 'e',
    'r', 's', 'i', 'o', 'n', '=', '0', '.', '0', '.', '0', '.', '0', ',', ' ', 'C', 'u', 'l', 't',
    'u', 'r', 'e', '=', 'n', 'e', 'u', 't', 'r', 'a', 'l', ',', ' ', 'P', 'u', 'b', 'l', 'i', 'c',
    'K', 'e', 'y', 'T', 'o', 'k', 'e', 'n', '=', 'n', 'u', 'l', 'l',
    // class with members and types: type, object id 1, class name of 29 bytes
    0x05, 0x01, 0x00, 0x00, 0x00, 0x1D, 'G', 'a', 'm', 'e', 'C', 'o', 'n', 't', 'r', 'o', 'l', 'l',
    'e', 'r', '+', 'P', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a', 'L', 'o', 'n', 'g',
    // one member "cash", primitive, int64, library 2, value 100000
    0x01, 0x00, 0x00, 0x00, 0x04, 'c', 'a', 's', 'h', 0x00, 0x09, 0x02, 0x00, 0x00, 0x00, 0xA0,
    0x86, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    // message end
    0x0B};

TEST(CashFileTest, BalanceOf100000IsByteForByteTheRecordLayout) {
  EXPECT_EQ(SerializeCashFile(100000), kFileOf100000);
  // 137 is the size without the module name: header 17, library 61, class start 35, member part 23
  // and end record 1. The name of 8 bytes makes it 145.
  EXPECT_EQ(kFileOf100000.size(), 137u + std::string(kCashModuleName).size());
}

TEST(CashFileTest, TheBalanceSitsInTheEightBytesBeforeTheLastAndReadsBack) {
  for (int64_t cash : {int64_t{0}, int64_t{-1}, int64_t{100000}, int64_t{123456789012345},
                       std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
    const Bytes file = SerializeCashFile(cash);
    ASSERT_EQ(file.size(), kFileOf100000.size());
    // The last nine bytes are the value and the end record; what comes before must not depend on
    // the balance.
    EXPECT_TRUE(std::equal(file.begin(), file.end() - 9, kFileOf100000.begin()));
    uint64_t stored = 0;
    // Puts the value together from its highest byte down, without using the reader, so that an
    // error shared by writer and reader cannot hide.
    for (int i = 7; i >= 0; --i) stored = (stored << 8) | file[file.size() - 9 + i];
    EXPECT_EQ(static_cast<int64_t>(stored), cash);
    EXPECT_EQ(DeserializeCashFile(file), cash);
  }
}

TEST(CashFileTest, AnotherProgramsFileReadsBack) {
  // Another module, a second library declared first, and more members around `cash`, one of
  // each shape a primitive value can have (fixed size, UTF-8 char, length-prefixed decimal).
  Nrbf other;
  other.Header(1).Library(3, "Tools").Library(2, "Assembly-CSharp").ClassStart(1, 6);
  for (const char* name : {"level", "vip", "initial", "cash", "ratio", "money"}) other.Str(name);
  // Six kind bytes of 0 for primitives, then the type of each member in the order of the names,
  // then the library id, which picks the second library declared.
  other.Raw({0, 0, 0, 0, 0, 0}).Raw({8, 1, 3, 9, 6, 5}).I32(2);
  // The values follow without any names, so the reader must step over 4 + 1 + 2 bytes to reach
  // `cash`. The length of the character shows only in its first byte.
  other.I32(42).U8(1).Raw({0xC3, 0xA9}).I64(987654321).I64(0).Str("12.5").U8(11);
  EXPECT_EQ(DeserializeCashFile(other.bytes), 987654321);

  Nrbf longName;  // a library name past 127 bytes takes a two-byte length
  // 200 letters and the 55 that Library() adds make 255, written as 0xFF 0x01.
  longName.Header().Library(2, std::string(200, 'M')).ClassStart(1, 1).Str("cash");
  longName.U8(0).U8(9).I32(2).I64(-5).U8(11);
  EXPECT_EQ(DeserializeCashFile(longName.bytes), -5);
}

TEST(CashFileTest, EveryTruncationAndAnyTrailingByteFail) {
  // Covers each shorter length, from no bytes up to all but the end record. A refusal must also
  // leave a text in `error`.
  for (size_t n = 0; n < kFileOf100000.size(); ++n) {
    std::string error;
    EXPECT_EQ(DeserializeCashFile({kFileOf100000.data(), n}, &error), std::nullopt) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  Bytes longer = kFileOf100000;
  longer.push_back(0);
  EXPECT_EQ(DeserializeCashFile(longer), std::nullopt);
}

TEST(CashFileTest, RandomBytesNeverReadAsABalance) {
  // A fixed seed, so a failure comes back on the next run.
  std::mt19937 rng(20240601);
  for (int i = 0; i < 2000; ++i) {
    // Lengths run from 0 to 299; an empty one is possible, hence the check before the first byte
    // is set.
    Bytes junk(rng() % 300);
    for (uint8_t& b : junk) b = static_cast<uint8_t>(rng());
    if (i % 2 && !junk.empty()) junk[0] = 0;  // past the first check now and then
    EXPECT_EQ(DeserializeCashFile(junk), std::nullopt);
  }
}

// Completes a stream that stops after ClassStart(id, 1) with a valid rest: the member `cash`, an
// int64 of 7, and the end record. What the case built before it is then the only thing wrong.
Bytes WithCashMember(Nrbf n) {
  return n.Str("cash").U8(0).U8(9).I32(2).I64(7).U8(11).bytes;
}

TEST(CashFileTest, MalformedStreamsFailWithTheirReason) {
  struct Case {
    const char* what;
    Bytes bytes;
    // A part of the expected message, so a stream refused for some other reason fails the test.
    std::string reason;
  };
  // The length prefixes need care. 0xC8 asks for another byte and takes the 'a', which gives 72 +
  // 97 * 128 = 12488 with two bytes left. Five bytes are the most a 32-bit length can take, so a
  // sixth is refused. FF FF FF FF 0F fits in five but means 2^32 - 1. In the broken character,
  // 0xC3 calls for a continuation byte and 0x41 is not one.
  const Case cases[] = {
      {"zero bytes", {}, "empty"},
      {"not a header first", WithCashMember(Nrbf().Library(2, "M").ClassStart(1, 1)),
       "no serialization header"},
      {"version 2.0", WithCashMember(Nrbf().Header(1, 2).Library(2, "M").ClassStart(1, 1)),
       "version"},
      {"length prefix past the end",
       Nrbf().Header().U8(12).I32(2).U8(0xC8).Raw({'a', 'b', 'c'}).bytes, "library"},
      {"length prefix of six bytes",
       Nrbf().Header().U8(12).I32(2).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).bytes, "library"},
      {"length prefix above 2^31",
       Nrbf().Header().U8(12).I32(2).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).bytes, "library"},
      {"unknown record type",
       WithCashMember(Nrbf().Header().U8(6).Library(2, "M").ClassStart(1, 1)), "record type 6"},
      {"class without cash",
       Nrbf()
           .Header()
           .Library(2, "M")
           .ClassStart(1, 1)
           .Str("coins")
           .U8(0)
           .U8(9)
           .I32(2)
           .I64(7)
           .U8(11)
           .bytes,
       "no int64 member"},
      {"class without members",
       Nrbf().Header().Library(2, "M").ClassStart(1, 0).I32(2).U8(11).bytes, "no int64 member"},
      {"cash as an int32",
       Nrbf()
           .Header()
           .Library(2, "M")
           .ClassStart(1, 1)
           .Str("cash")
           .U8(0)
           .U8(8)
           .I32(2)
           .I32(7)
           .U8(11)
           .bytes,
       "not an int64"},
      {"cash twice",
       Nrbf()
           .Header()
           .Library(2, "M")
           .ClassStart(1, 2)
           .Str("cash")
           .Str("cash")
           .Raw({0, 0, 9, 9})
           .I32(2)
           .I64(1)
           .I64(2)
           .U8(11)
           .bytes,
       "twice"},
      {"a string member",
       Nrbf().Header().Library(2, "M").ClassStart(1, 1).Str("cash").U8(1).I32(2).U8(11).bytes,
       "not a primitive"},
      {"unknown primitive type",
       Nrbf()
           .Header()
           .Library(2, "M")
           .ClassStart(1, 2)
           .Str("x")
           .Str("cash")
           .Raw({0, 0, 17, 9})
           .I32(2)
           .I64(1)
           .U8(11)
           .bytes,
       "primitive type 17"},
      {"negative member count", Nrbf().Header().Library(2, "M").ClassStart(1, -1).bytes,
       "member count"},
      {"member count past the end", Nrbf().Header().Library(2, "M").ClassStart(1, 1 << 30).bytes,
       "member count"},
      {"undeclared library", WithCashMember(Nrbf().Header().Library(3, "M").ClassStart(1, 1)),
       "undeclared library"},
      {"library declared twice",
       WithCashMember(Nrbf().Header().Library(2, "M").Library(2, "N").ClassStart(1, 1)), "twice"},
      {"class is not the root", WithCashMember(Nrbf().Header(1).Library(2, "M").ClassStart(4, 1)),
       "root"},
      {"two class records",
       WithCashMember(Nrbf().Header().Library(2, "M").ClassStart(1, 0).I32(2).ClassStart(1, 1)),
       "more than one"},
      {"broken UTF-8 char",
       Nrbf()
           .Header()
           .Library(2, "M")
           .ClassStart(1, 2)
           .Str("c")
           .Str("cash")
           .Raw({0, 0, 3, 9})
           .I32(2)
           .Raw({0xC3, 0x41})
           .I64(1)
           .U8(11)
           .bytes,
       "character"},
      {"no end record", Bytes(kFileOf100000.begin(), kFileOf100000.end() - 1), "end record"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(DeserializeCashFile(c.bytes, &error), std::nullopt) << c.what;
    // The message is printed along with the case, so a changed wording shows at once what to
    // update.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace cardorin
