#pragma once
// Walks an MS-NRBF record stream of the shape the cash file has (a header, libraries, one class
// record with primitive members, the end record) and takes out the int64 member `cash`. Anything
// else, including trailing bytes, is a failure with a reason.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ByteReader.h"

namespace cardorin {

class CashRecordReader {
 public:
  explicit CashRecordReader(std::span<const uint8_t> bytes) : in_(bytes) {}

  std::optional<int64_t> Read();
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& why);
  bool ReadHeader();
  bool ReadRecords();
  bool ReadLibrary();
  bool ReadClass();
  bool ReadMemberTypes(size_t count, std::string& types);
  bool ReadValues(const std::vector<std::string>& names, const std::string& types);
  bool SkipPrimitive(uint8_t type);
  bool SkipUtf8Char();

  ByteReader in_;
  std::string error_;
  int32_t rootId_ = 0;
  std::set<int32_t> libraries_;
  bool sawClass_ = false;
  std::optional<int64_t> cash_;
};

}  // namespace cardorin
