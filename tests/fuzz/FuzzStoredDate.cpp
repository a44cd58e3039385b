// The stored date-time parser on any text: it must never crash, and a text it accepts must be
// the one canonical form, written back identically.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "StoredDateTime.h"
#include "cardorin/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cardorin::DateTime fallback{42};
  const std::optional<cardorin::DateTime> t = cardorin::ParseStoredText(text);
  if (t && cardorin::ToStoredText(*t) != text) std::abort();
  if (cardorin::ParseStoredTextOr(text, fallback) != t.value_or(fallback)) std::abort();
  if (const std::optional<cardorin::DateTime> iso = cardorin::ParseIso(text)) {
    const std::optional<cardorin::DateTime> again = cardorin::ParseIso(cardorin::ToIsoUtc(*iso));
    if (!again || again->ticks / 10000 != iso->ticks / 10000) std::abort();  // to the millisecond
  }
  return 0;
}
