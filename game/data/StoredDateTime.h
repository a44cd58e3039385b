#pragma once
// Date-time keys of the preference store ("PlayedSince", "BonusTime", "Banner"): stored as
// ToStoredText writes them, read back with the key's default standing in for a text that no
// longer parses.
#include <string>
#include <string_view>

#include "cardorin/DateTime.h"
#include "cardorin/Log.h"
#include "cardorin/PrefStore.h"

namespace cardorin {

// `text` as a stored date-time, or `def` when it is not one.
DateTime ParseStoredTextOr(std::string_view text, DateTime def);

// The key's date-time; `def` when the key is absent or empty, and also (with a log line) when
// its text does not parse. The caller that writes the value back thereby repairs the key.
DateTime GetStoredDateTime(PrefStore& prefs, const std::string& key, DateTime def, Log* log);

}  // namespace cardorin
