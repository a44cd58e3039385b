// The cash-file reader on any bytes: it must never crash, read out of bounds or run away, and a
// balance it accepts must be one the writer gives back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "CashFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<int64_t> cash = cardorin::DeserializeCashFile({data, size}, &error);
  if (!cash) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  if (cardorin::DeserializeCashFile(cardorin::SerializeCashFile(*cash)) != cash) std::abort();
  return 0;
}
