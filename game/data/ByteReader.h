#pragma once
// A cursor over untrusted bytes: every read checks what is left first and fails instead of
// reading past the end. Integers are little-endian.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cardorin {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ReadU8(uint8_t& out);
  bool ReadI32(int32_t& out);
  bool ReadI64(int64_t& out);
  bool Skip(size_t count);
  // A 7-bit variable-length byte count (at most 5 bytes, at most INT32_MAX), then that many bytes.
  bool ReadPrefixedString(std::string& out);

  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  bool ReadLength(uint32_t& out);

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace cardorin
