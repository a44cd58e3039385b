#pragma once
// UTF-8 to code points and back; a malformed byte reads as U+FFFD.
#include <cstdint>
#include <string>
#include <vector>

namespace cardorin {

std::vector<uint32_t> DecodeUtf8(const std::string& s);
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace cardorin
