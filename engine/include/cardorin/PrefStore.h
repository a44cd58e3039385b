#pragma once
// The secure preference store: text values by text key. Every get takes a default.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cardorin {

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  // Default when absent, empty, or not a decimal integer of that width.
  virtual int32_t GetInt(const std::string& key, int32_t def) = 0;
  virtual int64_t GetLong(const std::string& key, int64_t def) = 0;
  // Default when absent or empty.
  virtual std::string GetString(const std::string& key, const std::string& def) = 0;
  // Each set is durable when it returns.
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetLong(const std::string& key, int64_t value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Stores every pair (set-string) in one transaction: all of them or none, durable when it
  // returns true. False, with nothing changed, when the store cannot write.
  virtual bool SetAll(const std::vector<std::pair<std::string, std::string>>& values) = 0;
  // The stored text itself, nullopt when absent (for inspection by the driver).
  virtual std::optional<std::string> Raw(const std::string& key) = 0;
};

}  // namespace cardorin
