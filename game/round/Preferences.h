#pragma once
// The secure preference store of this run, read with the key's default when the backend has none.
#include <cstdint>
#include <string>

#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"

namespace cardorin::prefs {

inline int32_t GetInt(const std::string& key, int32_t def) {
  PrefStore* p = GetPlatform().prefs;
  return p ? p->GetInt(key, def) : def;
}
inline int64_t GetLong(const std::string& key, int64_t def) {
  PrefStore* p = GetPlatform().prefs;
  return p ? p->GetLong(key, def) : def;
}
inline std::string GetString(const std::string& key, const std::string& def) {
  PrefStore* p = GetPlatform().prefs;
  return p ? p->GetString(key, def) : def;
}
inline void SetInt(const std::string& key, int32_t value) {
  if (PrefStore* p = GetPlatform().prefs) p->SetInt(key, value);
}
inline void SetLong(const std::string& key, int64_t value) {
  if (PrefStore* p = GetPlatform().prefs) p->SetLong(key, value);
}
inline void SetString(const std::string& key, const std::string& value) {
  if (PrefStore* p = GetPlatform().prefs) p->SetString(key, value);
}

}  // namespace cardorin::prefs
