/*
 * Holds the process-wide Platform and the two command maps, each built on first use and shared by
 * reference. Platform begins with its service pointers aimed at the null objects, so each service
 * can be called even when nothing has replaced it.
 */
#include "cardorin/Platform.h"

#include "NullServices.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/KeyCommands.h"

namespace cardorin {

Platform::Platform()
    : clock_(&NullClock()),
      random_(&NullRandom()),
      screen_(&NullScreen()),
      culture_(&NullCulture()),
      resources_(&NullResources()),
      audio_(&NullAudio()),
      files_(&NullFileSystem()),
      prefs_(&NullPrefStore()),
      log_(&NullLog()),
      urls_(&NullUrlOpener()),
      http_(&NullHttp()),
      images_(&NullImageCodec()) {}

Platform& GetPlatform() {
  static Platform platform;
  return platform;
}

std::map<std::string, DriverCommand>& DriverCommands() {
  static std::map<std::string, DriverCommand> commands;
  return commands;
}

std::map<int, std::function<void()>>& KeyCommands() {
  static std::map<int, std::function<void()>> keys;
  return keys;
}

}  // namespace cardorin
