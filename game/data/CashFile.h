#pragma once
// The cash file's content: one `GameController+PlayerDataLong` object in the MS-NRBF binary
// format, whose only member `cash` is the balance.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cardorin {

// The assembly name this game writes into the file's library record.
inline constexpr char kCashModuleName[] = "Cardorin";

// The exact record stream: header, library, class with members and types, message end.
std::vector<uint8_t> SerializeCashFile(int64_t cash);

// The int64 member `cash` of the file's class record, whatever program wrote it; nullopt (and
// the reason in `error`, when given) for anything that is not a well-formed stream holding one.
std::optional<int64_t> DeserializeCashFile(std::span<const uint8_t> bytes,
                                           std::string* error = nullptr);

}  // namespace cardorin
