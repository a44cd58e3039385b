/*
 * Reads stored date-time text and falls back to the caller's default when it does not parse.
 */
#include "StoredDateTime.h"

namespace cardorin {

DateTime ParseStoredTextOr(std::string_view text, DateTime def) {
  return ParseStoredText(text).value_or(def);
}

DateTime GetStoredDateTime(PrefStore& prefs, const std::string& key, DateTime def, Log* log) {
  const std::string defText = ToStoredText(def);
  // The default goes in as text, so an absent key is parsed like any other and logs no warning.
  const std::string text = prefs.GetString(key, defText);
  if (const std::optional<DateTime> t = ParseStoredText(text)) return *t;
  if (log)
    log->Warning("Preferences: \"" + key + "\" holds \"" + text +
                 "\", which is not a date-time; it reads as " + defText);
  return def;
}

}  // namespace cardorin
