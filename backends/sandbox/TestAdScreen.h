#pragma once
// The full-screen test ad the stand-in ad networks show: a dark page with a "Test Ad" badge,
// a tappable advertiser area, a countdown and a close button. It waits for the player when its
// setting says `ask`; otherwise it closes by itself at the end of its countdown, or a moment
// into it when the setting says `skip` (the scripted player who leaves early).
#include <functional>
#include <string>

namespace cardorin {

class Node;
class SandboxSettings;

class TestAdScreen {
 public:
  static constexpr float kSkipAfter = 1.5f;

  struct Options {
    std::string name;        // the root node's name under SystemPanel
    std::string title;       // the headline, "Interstitial test ad"
    std::string settingKey;  // read when the ad would close by itself
    float countdown = 3;
    bool closeAtOnce = true;  // else the close button shows once the countdown is over
  };
  struct Events {
    std::function<void()> clicked;
    std::function<void()> finished;  // watched to the end of the countdown
    std::function<void(bool finished)> closed;
  };

  // Builds the ad as the topmost child of `systemPanel`; it destroys itself when closed.
  static Node* Show(Node* systemPanel, SandboxSettings& settings, const Options& options,
                    Events events);
};

}  // namespace cardorin
