/*
 * Writes a balance as a small .NET binary serialization stream with one object and one 64-bit
 * member, and reads it back through CashRecordReader. The records have a fixed order: header,
 * library, class with its value, end mark.
 */
#include "CashFile.h"

#include <string_view>

#include "CashRecordReader.h"
#include "NrbfRecord.h"

namespace cardorin {
namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr char kLibrarySuffix[] = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Le(static_cast<uint64_t>(v), 8); }
  void PrefixedString(std::string_view s) {
    // The length goes first, seven bits per byte, with the high bit set while more follow: 300
    // becomes AC 02, and an empty string a single 0.
    for (size_t n = s.size();; n >>= 7) {
      U8(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      if (n <= 0x7F) break;
    }
    out_.insert(out_.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  void Le(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> SerializeCashFile(int64_t cash) {
  Writer w;
  w.U8(nrbf::kSerializationHeader);
  w.I32(kRootId);
  w.I32(-1);
  w.I32(nrbf::kMajorVersion);
  w.I32(nrbf::kMinorVersion);

  w.U8(nrbf::kBinaryLibrary);
  w.I32(kLibraryId);
  w.PrefixedString(std::string(kCashModuleName) + kLibrarySuffix);

  w.U8(nrbf::kClassWithMembersAndTypes);
  // The same id as in the header, which names this object as the root.
  w.I32(kRootId);
  w.PrefixedString("GameController+PlayerDataLong");
  w.I32(1);
  w.PrefixedString(nrbf::kCashMember);
  w.U8(nrbf::kBinaryTypePrimitive);
  w.U8(nrbf::kPrimitiveInt64);
  w.I32(kLibraryId);
  w.I64(cash);

  w.U8(nrbf::kMessageEnd);
  return w.Take();
}

std::optional<int64_t> DeserializeCashFile(std::span<const uint8_t> bytes, std::string* error) {
  CashRecordReader reader(bytes);
  std::optional<int64_t> cash = reader.Read();
  // The error text is written on failure alone, and callers may pass null.
  if (!cash && error) *error = reader.Error();
  return cash;
}

}  // namespace cardorin
