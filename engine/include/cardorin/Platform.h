#pragma once
// The services the engine and the game reach, handed over by the backend of the run (null,
// desktop, web, ...) before the scene loads; docs/porting.md lists what each backend provides.
// Every service is a reference that is never null: one a backend does not provide answers as its
// null object (a clock at the calendar's start, a random source that gives the lowest value, a
// store that keeps nothing, files that are never there, requests that fail), so no caller guards
// a call.
#include <string>

namespace cardorin {

class Clock;
class Random;
class ScreenInfo;
class Culture;
class Resources;
class Audio;
class FileSystem;
class PrefStore;
class Log;
class UrlOpener;
class Http;
class ImageCodec;

enum class RuntimePlatform { Android, IPhone };

class Platform {
 public:
  Platform();

  Clock& clock() const { return *clock_; }
  Random& random() const { return *random_; }
  ScreenInfo& screen() const { return *screen_; }
  Culture& culture() const { return *culture_; }
  Resources& resources() const { return *resources_; }
  Audio& audio() const { return *audio_; }
  FileSystem& files() const { return *files_; }
  PrefStore& prefs() const { return *prefs_; }
  Log& log() const { return *log_; }
  UrlOpener& urls() const { return *urls_; }
  Http& http() const { return *http_; }
  ImageCodec& images() const { return *images_; }

  // The backend hands over its services; each must outlive the run.
  void SetClock(Clock& clock) { clock_ = &clock; }
  void SetRandom(Random& random) { random_ = &random; }
  void SetScreen(ScreenInfo& screen) { screen_ = &screen; }
  void SetCulture(Culture& culture) { culture_ = &culture; }
  void SetResources(Resources& resources) { resources_ = &resources; }
  void SetAudio(Audio& audio) { audio_ = &audio; }
  void SetFiles(FileSystem& files) { files_ = &files; }
  void SetPrefs(PrefStore& prefs) { prefs_ = &prefs; }
  void SetLog(Log& log) { log_ = &log; }
  void SetUrls(UrlOpener& urls) { urls_ = &urls; }
  void SetHttp(Http& http) { http_ = &http; }
  void SetImages(ImageCodec& images) { images_ = &images; }

  RuntimePlatform runtime = RuntimePlatform::Android;
  bool debugBuild = false;
  std::string promoUrl;  // scheme, host and port of the promotion server; empty for none

 private:
  Clock* clock_;
  Random* random_;
  ScreenInfo* screen_;
  Culture* culture_;
  Resources* resources_;
  Audio* audio_;
  FileSystem* files_;
  PrefStore* prefs_;
  Log* log_;
  UrlOpener* urls_;
  Http* http_;
  ImageCodec* images_;
};

// The platform of this run; set once by the backend before the scene loads, and back to the
// null services (`GetPlatform() = Platform{}`) when the run ends.
Platform& GetPlatform();

}  // namespace cardorin
