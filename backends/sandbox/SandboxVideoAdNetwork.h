#pragma once
// The second video-ad network's test mode: initialisation after a short delay (refused for an
// empty game identifier), placements that load as the `video` setting says, and full-screen
// test videos that complete, are skipped, or fail to play. Each placement must be loaded
// again after it has been shown. Listeners that are gone by the time of an answer are skipped.
#include <memory>
#include <set>
#include <string>

#include "VideoAdNetwork.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
class AdRequestRecord;
struct SandboxContext;

class SandboxVideoAdNetwork : public VideoAdNetwork {
 public:
  static constexpr float kInitializeDelay = 0.3f;
  static constexpr float kLoadDelay = 0.5f;
  static constexpr float kVideoLength = 5;

  SandboxVideoAdNetwork(const SandboxContext& context, AdRequestRecord& record);
  ~SandboxVideoAdNetwork() override;

  void Initialize(const std::string& gameId, bool testMode,
                  VideoAdsInitializationListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& placementId, VideoAdsLoadListener* listener) override;
  void Show(const std::string& placementId, VideoAdsShowListener* listener) override;

  bool IsLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }

 private:
  // Runs `answer` on `listener` in a later frame, if the listener is still there.
  template <class Listener, class Answer>
  void Tell(Listener* listener, float delay, Answer answer);
  void Play(const std::string& placementId, VideoAdsShowListener* listener);

  const SandboxContext& context_;
  AdRequestRecord& record_;
  Ref<Node> owner_;
  Ref<Node> showing_;
  std::set<std::string> loaded_;
  std::string gameId_;
  bool initialized_ = false;
};

}  // namespace cardorin
