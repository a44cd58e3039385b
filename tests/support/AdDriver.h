#pragma once
// What the ad tests ask the driver: the stand-ins' settings as options, and how often the ad
// networks were asked something (the `ads` command's record).
#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cardorin::scenario {

// --sandbox KEY=VALUE for each setting.
inline std::vector<std::string> Sandbox(std::initializer_list<const char*> settings) {
  std::vector<std::string> options;
  for (const char* s : settings) options.insert(options.end(), {"--sandbox", s});
  return options;
}

// The requests so far that start with `prefix` ("interstitial load"); `Game` has Send.
template <class Game>
int Requests(Game& game, const std::string& prefix) {
  const nlohmann::json all = game.Send("ads")["requests"];
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const nlohmann::json& r) {
    return r.get<std::string>().rfind(prefix, 0) == 0;
  }));
}

}  // namespace cardorin::scenario
