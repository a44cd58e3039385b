#pragma once
// The second video-ad network: initialised once with a game identifier, it loads and shows
// placements (a rewarded and an interstitial one) named by identifier. Every answer reaches a
// listener later, on the main thread. A listener that is destroyed before its answer arrives
// is not called (the network watches it through its VideoAdsListener base).
#include <memory>
#include <string>

namespace cardorin {

enum class VideoAdsInitializationError {
  Unknown,
  InternalError,
  InvalidArgument,
  AdBlockerDetected
};
enum class VideoAdsLoadError {
  Unknown,
  InitializeFailed,
  InternalError,
  InvalidArgument,
  NoFill,
  Timeout
};
enum class VideoAdsShowError {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError,
  Timeout
};
enum class VideoAdsShowCompletionState { Skipped, Completed, Unknown };

// The common base of the listeners: the network keeps its liveness token, not the listener.
class VideoAdsListener {
 public:
  VideoAdsListener() : alive_(std::make_shared<bool>(true)) {}
  VideoAdsListener(const VideoAdsListener&) = delete;
  VideoAdsListener& operator=(const VideoAdsListener&) = delete;
  virtual ~VideoAdsListener() { *alive_ = false; }
  const std::shared_ptr<bool>& ListenerAlive() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

class VideoAdsInitializationListener : public virtual VideoAdsListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoAdsInitializationError error,
                                      const std::string& message) = 0;
};

class VideoAdsLoadListener : public virtual VideoAdsListener {
 public:
  virtual void OnVideoAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnVideoAdsFailedToLoad(const std::string& placementId, VideoAdsLoadError error,
                                      const std::string& message) = 0;
};

class VideoAdsShowListener : public virtual VideoAdsListener {
 public:
  virtual void OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError error,
                                     const std::string& message) = 0;
  virtual void OnVideoAdsShowStart(const std::string& placementId) = 0;
  virtual void OnVideoAdsShowClick(const std::string& placementId) = 0;
  virtual void OnVideoAdsShowComplete(const std::string& placementId,
                                      VideoAdsShowCompletionState state) = 0;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode,
                          VideoAdsInitializationListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(const std::string& placementId, VideoAdsLoadListener* listener) = 0;
  virtual void Show(const std::string& placementId, VideoAdsShowListener* listener) = 0;
};

}  // namespace cardorin
