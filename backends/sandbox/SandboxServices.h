#pragma once
// The stand-ins for the phone SDKs of one run (ads, consent, second video network, store, game
// services, notifications). The host builds them after the scene's containers exist and before
// the game starts; each draws its sheets under the "SystemPanel" container, above the game.
// The scene ends before its services, so a service keeps nodes only through Ref<> and leaves
// them alone in its destructor.
#include <memory>

namespace cardorin {

class Scene;
class Node;
class FileSystem;
class Clock;
class Log;
class Culture;
class Random;
class SandboxSettings;
class SandboxNotificationScheduler;
class SandboxStore;
class SandboxGameServices;
class AdRequestRecord;
class SandboxAdNetwork;
class SandboxConsentService;
class SandboxVideoAdNetwork;
class ScreenInfo;
class Sdk;
class NotificationDisplay;

struct SandboxContext {
  SandboxSettings& settings;
  Scene& scene;
  Node* systemPanel;  // where the stand-ins draw their full-screen UI
  FileSystem* files;  // the data folder for their SQLite records; null when absent
  Clock& clock;
  Log& log;
  Culture* culture;
  Random& random;
  ScreenInfo* screen = nullptr;            // the pixels the banner is measured in
  NotificationDisplay* display = nullptr;  // where delivered notifications show; null: log only
};

class SandboxServices {
 public:
  explicit SandboxServices(const SandboxContext& context);
  ~SandboxServices();

  // Hands every stand-in to the game as its phone SDKs.
  void Fill(Sdk& sdk);

 private:
  SandboxContext context_;
  std::unique_ptr<SandboxNotificationScheduler> notifications_;
  std::unique_ptr<SandboxStore> store_;
  std::unique_ptr<SandboxGameServices> games_;
  std::unique_ptr<AdRequestRecord> adRequests_;
  std::unique_ptr<SandboxAdNetwork> ads_;
  std::unique_ptr<SandboxConsentService> consent_;
  std::unique_ptr<SandboxVideoAdNetwork> videoAds_;
};

}  // namespace cardorin
