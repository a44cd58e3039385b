#pragma once
// The phone's game-services client: the player's sign-in, score reports and the client's own
// leaderboard screen. Answers arrive later, on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace cardorin {

enum class SignInInteractivity {
  NoPrompt,         // silent: succeeds only for a player the client already knows
  CanPromptAlways,  // may show the client's sign-in screen
};

enum class SignInStatus {
  Success,
  UiSignInRequired,  // a silent sign-in needs the player
  Canceled,          // the player closed the sign-in screen
  AlreadyInProgress,
  NetworkError,
  InternalError,
};
const char* SignInStatusName(SignInStatus status);

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Authenticate(SignInInteractivity mode,
                            std::function<void(SignInStatus)> callback) = 0;
  // The local user is signed in right now.
  virtual bool IsAuthenticated() const = 0;
  // `callback` receives whether the client took the score.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                           std::function<void(bool)> callback) = 0;
  // Shows the client's leaderboard screen over the game.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace cardorin
