/*
 * Decodes the stream in one forward pass: Read takes the header, then loops over the records up to
 * the end record, and the class record yields its names, types and values in the order they are
 * stored. A helper that fails records a reason through Fail and returns false, which travels
 * straight up to Read. The steps share rootId_, libraries_, sawClass_ and cash_, so a library has
 * to be declared before the class that refers to it. An instance serves a single Read, because
 * neither the position nor these fields are reset.
 */
#include "CashRecordReader.h"

#include "NrbfRecord.h"

namespace cardorin {

std::optional<int64_t> CashRecordReader::Read() {
  if (!ReadHeader() || !ReadRecords()) return std::nullopt;
  // Both checks may run in one call; Fail keeps the earlier reason. A balance already in cash_ is
  // still discarded if anything, such as a trailing byte, went wrong.
  if (!in_.AtEnd()) Fail("bytes after the end record");
  if (!cash_) Fail("no int64 member \"cash\"");
  return error_.empty() ? cash_ : std::nullopt;
}

bool CashRecordReader::ReadRecords() {
  for (;;) {
    uint8_t type = 0;
    // Each pass consumes at least the type byte or fails, so the loop ends on any finite input.
    if (!in_.ReadU8(type)) return Fail("truncated before the end record");
    if (type == nrbf::kMessageEnd) return true;
    if (type == nrbf::kBinaryLibrary) {
      if (!ReadLibrary()) return false;
    } else if (type == nrbf::kClassWithMembersAndTypes) {
      if (!ReadClass()) return false;
    } else {
      return Fail("unexpected record type " + std::to_string(type));
    }
  }
}

bool CashRecordReader::Fail(const std::string& why) {
  // The first reason is the one nearest the cause, so later ones do not overwrite it. The constant
  // false lets callers write `return Fail(...)`.
  if (error_.empty()) error_ = why;
  return false;
}

bool CashRecordReader::ReadHeader() {
  uint8_t type = 0;
  int32_t headerId = 0, major = 0, minor = 0;
  if (!in_.ReadU8(type)) return Fail("empty");
  if (type != nrbf::kSerializationHeader) return Fail("no serialization header");
  // rootId_ is kept for ReadClass to match against the class record; headerId is read only to move
  // past it.
  if (!in_.ReadI32(rootId_) || !in_.ReadI32(headerId) || !in_.ReadI32(major) || !in_.ReadI32(minor))
    return Fail("truncated header");
  if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
    return Fail("unknown format version");
  return true;
}

bool CashRecordReader::ReadLibrary() {
  int32_t id = 0;
  std::string name;
  if (!in_.ReadI32(id) || !in_.ReadPrefixedString(name)) return Fail("truncated library record");
  // insert reports false in `second` when the id is already in the set.
  if (!libraries_.insert(id).second) return Fail("library id declared twice");
  return true;
}

bool CashRecordReader::ReadClass() {
  if (sawClass_) return Fail("more than one class record");
  sawClass_ = true;
  int32_t objectId = 0, count = 0;
  std::string className;
  if (!in_.ReadI32(objectId) || !in_.ReadPrefixedString(className) || !in_.ReadI32(count))
    return Fail("truncated class record");
  if (objectId != rootId_) return Fail("class record is not the root object");
  // Each member takes at least one byte, which bounds the count by what is left.
  if (count < 0 || static_cast<size_t>(count) > in_.Remaining()) return Fail("bad member count");
  // Sized only after the bound above, so a damaged count such as 2000000000 in a short file fails
  // before any memory is taken for it.
  std::vector<std::string> names(static_cast<size_t>(count));
  for (std::string& name : names)
    if (!in_.ReadPrefixedString(name)) return Fail("truncated member name");
  std::string types;
  int32_t libraryId = 0;
  if (!ReadMemberTypes(names.size(), types)) return false;
  // The library id sits between the types and the values, so it must be read here even though it
  // is only checked.
  if (!in_.ReadI32(libraryId)) return Fail("truncated class record");
  if (!libraries_.count(libraryId)) return Fail("class of an undeclared library");
  return ReadValues(names, types);
}

// The kinds of all members come first, then the primitive codes of all members: two int64 members
// are stored as 0 0 9 9, not 0 9 0 9. Hence two loops rather than one.
bool CashRecordReader::ReadMemberTypes(size_t count, std::string& types) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t binaryType = 0;
    if (!in_.ReadU8(binaryType)) return Fail("truncated member types");
    if (binaryType != nrbf::kBinaryTypePrimitive) return Fail("member that is not a primitive");
  }
  for (size_t i = 0; i < count; ++i) {
    uint8_t primitive = 0;
    if (!in_.ReadU8(primitive)) return Fail("truncated member types");
    types.push_back(static_cast<char>(primitive));
  }
  return true;
}

bool CashRecordReader::ReadValues(const std::vector<std::string>& names, const std::string& types) {
  for (size_t i = 0; i < names.size(); ++i) {
    const auto type = static_cast<uint8_t>(types[i]);
    if (names[i] != nrbf::kCashMember) {
      // Values follow each other without separators, so an unwanted one must be passed over by its
      // exact size or the next would be read from the wrong place.
      if (!SkipPrimitive(type)) return false;
      continue;
    }
    if (type != nrbf::kPrimitiveInt64) return Fail("member \"cash\" is not an int64");
    if (cash_) return Fail("member \"cash\" appears twice");
    int64_t value = 0;
    if (!in_.ReadI64(value)) return Fail("truncated member value");
    cash_ = value;
  }
  return true;
}

bool CashRecordReader::SkipPrimitive(uint8_t type) {
  size_t size = 0;
  switch (type) {
    case nrbf::kPrimitiveBoolean:
    case nrbf::kPrimitiveByte:
    case nrbf::kPrimitiveSByte:
      size = 1;
      break;
    case nrbf::kPrimitiveInt16:
    case nrbf::kPrimitiveUInt16:
      size = 2;
      break;
    case nrbf::kPrimitiveInt32:
    case nrbf::kPrimitiveUInt32:
    case nrbf::kPrimitiveSingle:
      size = 4;
      break;
    case nrbf::kPrimitiveInt64:
    case nrbf::kPrimitiveUInt64:
    case nrbf::kPrimitiveDouble:
    case nrbf::kPrimitiveTimeSpan:
    case nrbf::kPrimitiveDateTime:
      size = 8;
      break;
    case nrbf::kPrimitiveChar:
      return SkipUtf8Char();
    case nrbf::kPrimitiveDecimal: {
      std::string text;
      return in_.ReadPrefixedString(text) || Fail("truncated member value");
    }
    default:
      // A code without a known width leaves no way to find the next value, so reading stops here.
      return Fail("unknown primitive type " + std::to_string(type));
  }
  return in_.Skip(size) || Fail("truncated member value");
}

bool CashRecordReader::SkipUtf8Char() {
  uint8_t lead = 0;
  if (!in_.ReadU8(lead)) return Fail("truncated member value");
  // The lead byte's high bits give the number of bytes that follow: 0x41 has none, while 0xE2
  // masked with 0xF0 is 0xE0, so two more are read. A lead of 0x80 to 0xBF, or from 0xF8 up,
  // matches no pattern and gives -1.
  const int more = lead < 0x80             ? 0
                   : (lead & 0xE0) == 0xC0 ? 1
                   : (lead & 0xF0) == 0xE0 ? 2
                   : (lead & 0xF8) == 0xF0 ? 3
                                           : -1;
  if (more < 0) return Fail("bad character value");
  for (int i = 0; i < more; ++i) {
    uint8_t next = 0;
    if (!in_.ReadU8(next)) return Fail("truncated member value");
    // Following bytes must have the form 10xxxxxx.
    if ((next & 0xC0) != 0x80) return Fail("bad character value");
  }
  return true;
}

}  // namespace cardorin
