#pragma once
// The platform services the game reaches, gathered in one place. The app fills it in with the
// backend of the run (headless, desktop, ...) before the scene loads; a service a backend does
// not provide stays null and the game skips what needs it.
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
class AdNetwork;
class ConsentService;
class VideoAdNetwork;
class PurchaseService;
class GameServices;
class NotificationScheduler;

enum class RuntimePlatform { Android, IPhone };

struct Platform {
  Clock* clock = nullptr;
  Random* random = nullptr;
  ScreenInfo* screen = nullptr;
  Culture* culture = nullptr;
  Resources* resources = nullptr;
  Audio* audio = nullptr;
  FileSystem* files = nullptr;
  PrefStore* prefs = nullptr;
  Log* log = nullptr;
  UrlOpener* urls = nullptr;
  Http* http = nullptr;
  ImageCodec* images = nullptr;
  AdNetwork* ads = nullptr;
  ConsentService* consent = nullptr;
  VideoAdNetwork* videoAds = nullptr;
  PurchaseService* purchases = nullptr;
  GameServices* gameServices = nullptr;
  NotificationScheduler* notifications = nullptr;
  RuntimePlatform runtime = RuntimePlatform::Android;
  bool debugBuild = false;
  std::string promoUrl;  // scheme, host and port of the promotion server; empty for none
};

// The platform of this run; set once by the app before the scene loads.
Platform& GetPlatform();

}  // namespace cardorin
