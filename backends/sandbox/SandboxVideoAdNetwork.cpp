/*
 * Simulates a video-ad network whose outcomes follow the `video` setting. Initialize raises a flag
 * after a delay, Load puts a placement in loaded_, and Show checks both before Play takes the
 * placement out again and opens a TestAdScreen. Each call is noted in the request record first,
 * whatever its outcome. Listeners are answered through Tell, so no callback runs inside the call
 * that caused it.
 */
#include "SandboxVideoAdNetwork.h"

#include "AdRequestRecord.h"
#include "SandboxDelay.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "TestAdScreen.h"
#include "cardorin/Node.h"

namespace cardorin {

template <class Listener, class Answer>
void SandboxVideoAdNetwork::Tell(Listener* listener, float delay, Answer answer) {
  if (!listener) return;
  // The raw pointer is used only if the listener's token still exists and is true when the answer
  // is due. The token is fetched now, while the listener is known to be there.
  std::weak_ptr<bool> alive = listener->ListenerAlive();
  RunLater(owner_.get(), delay, [alive, listener, answer] {
    if (auto token = alive.lock(); token && *token) answer(*listener);
  });
}

SandboxVideoAdNetwork::SandboxVideoAdNetwork(const SandboxContext& context, AdRequestRecord& record)
    : context_(context), record_(record) {
  Node* owner = Node::Create("Video Ad Network");
  owner->size = {0, 0};
  owner->SetParent(context.systemPanel);
  owner_ = owner;
}

SandboxVideoAdNetwork::~SandboxVideoAdNetwork() = default;

void SandboxVideoAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                       VideoAdsInitializationListener* listener) {
  record_.Add("video initialize " + gameId + (testMode ? " test" : ""));
  if (gameId.empty()) {
    return Tell(listener, kInitializeDelay, [](VideoAdsInitializationListener& l) {
      l.OnInitializationFailed(VideoAdsInitializationError::InvalidArgument,
                               "The game identifier is empty.");
    });
  }
  gameId_ = gameId;
  // The flag has its own timer, because Tell does nothing for a null listener or one that has
  // gone. It is queued ahead of the completion callback.
  RunLater(owner_.get(), kInitializeDelay, [this] { initialized_ = true; });
  Tell(listener, kInitializeDelay,
       [](VideoAdsInitializationListener& l) { l.OnInitializationComplete(); });
}

void SandboxVideoAdNetwork::Load(const std::string& placementId, VideoAdsLoadListener* listener) {
  record_.Add("video load " + placementId);
  // The checks run when the answer is due, not at the call. A Load made together with Initialize
  // is judged after 0.5 seconds, when the 0.3 seconds of initialisation are over. Without a
  // listener the placement is never marked as loaded.
  Tell(listener, kLoadDelay, [this, placementId](VideoAdsLoadListener& l) {
    if (!initialized_) {
      return l.OnVideoAdsFailedToLoad(placementId, VideoAdsLoadError::InitializeFailed,
                                      "The video network is not initialised.");
    }
    if (context_.settings.Is("video", "nofill")) {
      return l.OnVideoAdsFailedToLoad(placementId, VideoAdsLoadError::NoFill,
                                      "No fill for placement " + placementId + ".");
    }
    // Marked before the callback, so the listener may call Show from inside it.
    loaded_.insert(placementId);
    l.OnVideoAdsAdLoaded(placementId);
  });
}

void SandboxVideoAdNetwork::Show(const std::string& placementId, VideoAdsShowListener* listener) {
  record_.Add("video show " + placementId);
  auto fail = [this, listener, placementId](VideoAdsShowError error, std::string message) {
    Tell(listener, 0, [placementId, error, message](VideoAdsShowListener& l) {
      l.OnVideoAdsShowFailure(placementId, error, message);
    });
  };
  if (!initialized_) return fail(VideoAdsShowError::NotInitialized, "Not initialised.");
  // Nothing here resets showing_; the check relies on the reference reading empty once the ad has
  // destroyed its node.
  if (showing_) return fail(VideoAdsShowError::AlreadyShowing, "A video is already showing.");
  if (!IsLoaded(placementId))
    return fail(VideoAdsShowError::NotReady, "Placement " + placementId + " is not ready.");
  // This failure comes before Play, so the placement stays loaded and can be shown again without
  // another Load.
  if (context_.settings.Is("video", "failshow"))
    return fail(VideoAdsShowError::VideoPlayerError, "The video could not be played.");
  Play(placementId, listener);
}

void SandboxVideoAdNetwork::Play(const std::string& placementId, VideoAdsShowListener* listener) {
  loaded_.erase(placementId);
  TestAdScreen::Options options;
  options.name = "Video Ad";
  options.title = "Test video: " + placementId;
  options.settingKey = "video";
  options.countdown = kVideoLength;
  options.closeAtOnce = false;
  TestAdScreen::Events events;
  events.clicked = [this, listener, placementId] {
    Tell(listener, 0,
         [placementId](VideoAdsShowListener& l) { l.OnVideoAdsShowClick(placementId); });
  };
  // The screen reports whether the countdown was over. Leaving at 3 of the 5 seconds gives
  // Skipped; closing after the end gives Completed, even if the player lingers.
  events.closed = [this, listener, placementId](bool finished) {
    const auto state =
        finished ? VideoAdsShowCompletionState::Completed : VideoAdsShowCompletionState::Skipped;
    Tell(listener, 0, [placementId, state](VideoAdsShowListener& l) {
      l.OnVideoAdsShowComplete(placementId, state);
    });
  };
  showing_ = TestAdScreen::Show(context_.systemPanel, context_.settings, options, events);
  Tell(listener, 0, [placementId](VideoAdsShowListener& l) { l.OnVideoAdsShowStart(placementId); });
}

}  // namespace cardorin
