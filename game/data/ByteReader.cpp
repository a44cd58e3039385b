/*
 * Decodes integers and length-prefixed strings at one position that moves forward. A failed
 * fixed-size read leaves the position and the output alone, while a failed string read may already
 * have used up bytes of its length.
 */
#include "ByteReader.h"

#include <cstring>

namespace cardorin {

bool ByteReader::ReadU8(uint8_t& out) {
  if (Remaining() < 1) return false;
  out = bytes_[pos_++];
  return true;
}

bool ByteReader::ReadI32(int32_t& out) {
  if (Remaining() < 4) return false;
  uint32_t v = 0;
  // Goes from the highest byte down, so the bytes 01 02 00 00 give 0x0201, which is 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<size_t>(i)];
  pos_ += 4;
  out = static_cast<int32_t>(v);
  return true;
}

bool ByteReader::ReadI64(int64_t& out) {
  if (Remaining() < 8) return false;
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<size_t>(i)];
  pos_ += 8;
  out = static_cast<int64_t>(v);
  return true;
}

bool ByteReader::Skip(size_t count) {
  if (Remaining() < count) return false;
  pos_ += count;
  return true;
}

bool ByteReader::ReadLength(uint32_t& out) {
  uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    uint8_t b = 0;
    if (!ReadU8(b)) return false;
    // The fifth byte carries only the top bit of a 31-bit count.
    if (shift == 28 && b > 0x07) return false;
    // Seven bits per byte, lowest first: AC 02 gives 44 + (2 << 7) = 300.
    value |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) {
      out = value;
      return true;
    }
  }
  return false;
}

bool ByteReader::ReadPrefixedString(std::string& out) {
  uint32_t length = 0;
  if (!ReadLength(length) || length > Remaining()) return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return true;
}

}  // namespace cardorin
