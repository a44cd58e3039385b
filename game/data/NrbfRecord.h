/*
 * Gives names to the codes that CashRecordReader compares with the bytes of the stream.
 */
#pragma once
// The MS-NRBF codes the cash file uses.
#include <cstdint>

namespace cardorin::nrbf {

inline constexpr uint8_t kSerializationHeader = 0;
inline constexpr uint8_t kClassWithMembersAndTypes = 5;
inline constexpr uint8_t kMessageEnd = 11;
inline constexpr uint8_t kBinaryLibrary = 12;

inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

// Numbered separately from the record types: 0 is a header there and a primitive member here, so
// the position in the stream decides the meaning.
inline constexpr uint8_t kBinaryTypePrimitive = 0;

// The value's width follows from these codes in SkipPrimitive, so a code added here needs a case
// there. The list has no 4, which is therefore rejected as unknown.
inline constexpr uint8_t kPrimitiveBoolean = 1;
inline constexpr uint8_t kPrimitiveByte = 2;
inline constexpr uint8_t kPrimitiveChar = 3;
inline constexpr uint8_t kPrimitiveDecimal = 5;
inline constexpr uint8_t kPrimitiveDouble = 6;
inline constexpr uint8_t kPrimitiveInt16 = 7;
inline constexpr uint8_t kPrimitiveInt32 = 8;
inline constexpr uint8_t kPrimitiveInt64 = 9;
inline constexpr uint8_t kPrimitiveSByte = 10;
inline constexpr uint8_t kPrimitiveSingle = 11;
inline constexpr uint8_t kPrimitiveTimeSpan = 12;
inline constexpr uint8_t kPrimitiveDateTime = 13;
inline constexpr uint8_t kPrimitiveUInt16 = 14;
inline constexpr uint8_t kPrimitiveUInt32 = 15;
inline constexpr uint8_t kPrimitiveUInt64 = 16;

inline constexpr char kCashMember[] = "cash";

}  // namespace cardorin::nrbf
