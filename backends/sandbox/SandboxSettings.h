#pragma once
// How the stand-in services answer: one value per key ("purchase" -> "approve", ...), set at
// start by --sandbox KEY=VALUE and changed while running by the driver's `sandbox KEY=VALUE`.
// The services read a key at the moment they answer, so a change takes effect at once.
#include <map>
#include <string>
#include <vector>

namespace cardorin {

enum class RunMode;

class SandboxSettings {
 public:
  // Window runs default to sheets that wait for the player; scripted runs answer by themselves.
  explicit SandboxSettings(bool interactive);

  // The current value of a known key.
  const std::string& Get(const std::string& key) const;
  bool Is(const std::string& key, const std::string& value) const { return Get(key) == value; }
  // Empty on success, else why the pair was refused (unknown key or value).
  std::string Set(const std::string& key, const std::string& value);

  // Every key with the values it takes, the first being the scripted default.
  static const std::map<std::string, std::vector<std::string>>& Keys();

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace cardorin
