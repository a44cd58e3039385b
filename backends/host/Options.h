#pragma once
// The command line of `cardorin`, shared by the window, the script and the headless modes.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cardorin/DateTime.h"
#include "cardorin/Platform.h"
#include "cardorin/ScreenInfo.h"

namespace cardorin {

enum class RunMode { Window, Script, Headless };

struct Options {
  RunMode mode = RunMode::Window;
  std::string script;
  std::string dataDir;
  std::string cacheDir;
  std::string resources;  // folder of the resource paths; the build's by default
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::optional<PixelRect> safeArea;  // the whole screen when absent
  float dpi = 420;
  std::optional<uint64_t> seed;
  std::optional<DateTime> clock;
  std::string tz;
  std::string lang = "en";
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string promoUrl;
  std::optional<float> httpTimeout;  // seconds a whole HTTP transfer may take
  std::vector<std::pair<std::string, std::string>> sandbox;
  float windowScale = 0;  // 0: fit the monitor
  std::string device;

  PixelRect Safe() const {
    return safeArea.value_or(
        PixelRect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  }
};

// nullopt with `error` set when the arguments are wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace cardorin
