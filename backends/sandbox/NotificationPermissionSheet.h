#pragma once
// The system's "allow notifications?" prompt, drawn full-screen under SystemPanel. With the
// setting `notifications_permission=ask` it waits for the player's tap; otherwise it shows for a
// moment, lets taps through to the game, and answers as the setting says (read when it answers).
#include <functional>

#include "cardorin/Sequence.h"

namespace cardorin {

class Node;
class SandboxSettings;

class NotificationPermissionSheet {
 public:
  using Answered = std::function<void(bool allowed)>;
  static constexpr float kAutoAnswerSeconds = 0.5f;

  // Builds the sheet under `parent` and returns its root; the sheet removes itself on answering.
  static Node* Show(Node* parent, SandboxSettings& settings, Answered answered);

 private:
  static Task AnswerBySetting(SandboxSettings* settings, Answered answer);
};

}  // namespace cardorin
