/*
 * Holds one answer per known key for the simulated services. Keys is the single table of what is
 * allowed: the constructor takes its defaults from it, and Set checks against it before changing a
 * value.
 */
#include "SandboxSettings.h"

#include <stdexcept>

namespace cardorin {

// The static map gives each call the same object, which Set needs when it compares iterators from
// separate calls.
const std::map<std::string, std::vector<std::string>>& SandboxSettings::Keys() {
  // The first value is the default of scripted runs; "ask" is the window's default where offered.
  static const std::map<std::string, std::vector<std::string>> keys = {
      {"store", {"ready", "unavailable"}},
      {"purchase", {"approve", "ask", "cancel", "decline", "pending"}},
      {"signin", {"ok", "ask", "cancel"}},
      {"ads", {"fill", "nofill"}},
      {"interstitial", {"fill", "ask", "nofill", "failshow"}},
      {"rewarded", {"fill", "ask", "nofill", "skip", "failshow"}},
      {"consent", {"notrequired", "required", "error"}},
      {"consent_form", {"accept", "ask", "dismiss", "error"}},
      {"video", {"fill", "ask", "nofill", "skip", "failshow"}},
      {"notifications_permission", {"granted", "ask", "denied"}},
  };
  return keys;
}

// An interactive run starts "signin" at "ask" but "ads" at "fill", since "ads" has no "ask"; a
// scripted run starts "signin" at "ok".
SandboxSettings::SandboxSettings(bool interactive) {
  for (const auto& [key, values] : Keys()) {
    bool asks = false;
    for (const std::string& v : values) asks = asks || v == "ask";
    values_[key] = interactive && asks ? "ask" : values.front();
  }
}

const std::string& SandboxSettings::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw std::logic_error("no sandbox setting named " + key);
  return it->second;
}

std::string SandboxSettings::Set(const std::string& key, const std::string& value) {
  auto it = Keys().find(key);
  if (it == Keys().end()) return "unknown sandbox key " + key;
  for (const std::string& v : it->second) {
    if (v == value) {
      values_[key] = value;
      return {};
    }
  }
  // The refusal lists the choices and leaves the old value in place: "ads" set to "x" reports that
  // it takes fill|nofill.
  std::string allowed;
  for (const std::string& v : it->second) allowed += (allowed.empty() ? "" : "|") + v;
  return "sandbox " + key + " takes " + allowed + ", not \"" + value + "\"";
}

}  // namespace cardorin
