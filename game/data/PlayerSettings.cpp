/*
 * Mirrors four switches between memory and text preferences. Load fills the fields from the keys,
 * and each setter changes its field and then its key, so getters never have to consult the
 * preferences.
 */
#include "PlayerSettings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "cardorin/Log.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin {
namespace {

constexpr const char* kMusicKey = "isMusic";
constexpr const char* kSoundKey = "isSound";
constexpr const char* kHintsKey = "isHints";
constexpr const char* kRatedKey = "isReview1.2.1";

// Used for stored values and for the default handed to GetString, so an absent key goes through
// the same parsing as a stored one.
const char* BoolText(bool b) {
  return b ? "True" : "False";
}

// A boolean key ("True" / "False", any case); a text that is neither reads as the default.
bool GetBool(const std::string& key, bool def) {
  const std::string text = GetPlatform().prefs().GetString(key, BoolText(def));
  std::string lower = text;
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for bytes above 0x7F.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  // Quotes the text as stored, not the lowered copy. The key is left as it is, so the warning
  // returns on each Load until a setter overwrites it.
  GetPlatform().log().Warning("Preferences: \"" + key + "\" holds \"" + text +
                              "\", which is not True or False; it reads as " + BoolText(def));
  return def;
}

void SetBool(const std::string& key, bool value) {
  GetPlatform().prefs().SetString(key, BoolText(value));
}

}  // namespace

void PlayerSettings::Load() {
  // These defaults match the field initializers in the header; change both together.
  sound_ = GetBool(kSoundKey, true);
  music_ = GetBool(kMusicKey, true);
  rated_ = GetBool(kRatedKey, false);
  hints_ = GetBool(kHintsKey, false);
}

void PlayerSettings::SetMusic(bool on) {
  music_ = on;
  SetBool(kMusicKey, on);
}

void PlayerSettings::SetSound(bool on) {
  sound_ = on;
  SetBool(kSoundKey, on);
}

void PlayerSettings::SetHints(bool on) {
  hints_ = on;
  SetBool(kHintsKey, on);
}

void PlayerSettings::MarkRated() {
  rated_ = true;
  SetBool(kRatedKey, true);
}

}  // namespace cardorin
