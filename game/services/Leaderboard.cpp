// The three places the game talks to the game-services client: the silent sign-in at start-up,
// the records screen's leaderboard button, and the score report after a winning round.
#include <cstdint>
#include <limits>

#include "GameController.h"
#include "GameServices.h"
#include "Preferences.h"
#include "Sdk.h"

namespace cardorin {
namespace {

GameServices& Client() {
  return GetSdk().gameServices();
}

// The total winnings in millionths of a coin; a total too large for that saturates.
int64_t LeaderboardScore(int64_t hundredths) {
  constexpr int64_t kScale = 10000;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (hundredths > kMax / kScale) return kMax;
  if (hundredths < -(kMax / kScale)) return -kMax;
  return hundredths * kScale;
}

}  // namespace

void GameController::SignInSilently() {
  Client().Authenticate(SignInInteractivity::NoPrompt, [](SignInStatus) {});
}

void GameController::Leaderboard() {
  GameServices& client = Client();
  if (client.IsAuthenticated()) {
    client.ShowLeaderboardUI(kLeaderboardId);
    return;
  }
  client.Authenticate(SignInInteractivity::CanPromptAlways, [](SignInStatus status) {
    if (status == SignInStatus::Success) Client().ShowLeaderboardUI(kLeaderboardId);
  });
}

void GameController::ReportScore() {
  GameServices& client = Client();
  if (!client.IsAuthenticated()) return;
  client.ReportScore(LeaderboardScore(prefs::GetLong("WinTotal", 0)), kLeaderboardId, [](bool) {});
}

}  // namespace cardorin
