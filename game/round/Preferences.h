#pragma once
// The secure preference store of this run, read with the key's default when the backend has none.
#include <cstdint>
#include <string>

#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin::prefs {

inline int32_t GetInt(const std::string& key, int32_t def) {
  return GetPlatform().prefs().GetInt(key, def);
}
inline int64_t GetLong(const std::string& key, int64_t def) {
  return GetPlatform().prefs().GetLong(key, def);
}
inline std::string GetString(const std::string& key, const std::string& def) {
  return GetPlatform().prefs().GetString(key, def);
}
inline void SetInt(const std::string& key, int32_t value) {
  GetPlatform().prefs().SetInt(key, value);
}
inline void SetLong(const std::string& key, int64_t value) {
  GetPlatform().prefs().SetLong(key, value);
}
inline void SetString(const std::string& key, const std::string& value) {
  GetPlatform().prefs().SetString(key, value);
}

}  // namespace cardorin::prefs
