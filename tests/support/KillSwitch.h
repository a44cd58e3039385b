#pragma once
// The environment that preloads the kill switch into the game: SIGKILL at an exact rename or
// sync (see tests/durability/KillSwitch.cpp), e.g.
// KillAt("CARDORIN_KILL_AT_RENAME=playerinfo.dat:2").
#include <cstdlib>
#include <string>
#include <vector>

namespace cardorin::scenario {

inline std::vector<std::string> KillAt(const std::string& setting) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // A preloaded library comes before the sanitizer's runtime, which it would otherwise refuse.
  return {std::string("LD_PRELOAD=") + CARDORIN_KILL_SWITCH, setting,
          "ASAN_OPTIONS=" + (asan ? std::string(asan) + ":" : std::string()) +
              "verify_asan_link_order=0"};
}

}  // namespace cardorin::scenario
