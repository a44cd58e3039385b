#pragma once
// The game-services client's test mode: a sign-in sheet (answered per the "signin" setting),
// a player it remembers across runs once signed in, scores kept in SQLite, and its own
// leaderboard screen. Scores arrive in millionths of a coin and are shown as coins.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameServices.h"
#include "SandboxDatabase.h"
#include "cardorin/Object.h"

namespace cardorin {

class Node;
struct SandboxContext;

class SandboxGameServices : public GameServices {
 public:
  static constexpr float kAnswerDelay = 0.6f;       // a sheet that answers by itself
  static constexpr float kSilentDelay = 0.3f;       // a silent sign-in's round trip
  static constexpr float kLeaderboardShown = 3.0f;  // scripted runs: the screen closes itself
  static constexpr const char* kPlayerName = "Sandbox Player";

  explicit SandboxGameServices(const SandboxContext& context);
  ~SandboxGameServices() override;

  void Authenticate(SignInInteractivity mode, std::function<void(SignInStatus)> callback) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void ReportScore(int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> callback) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

  struct Score {
    std::string leaderboard;
    std::string player;
    int64_t score;
  };
  std::vector<Score> Scores();
  // Millionths of a coin as the screen shows them: "1,150.00 coins".
  static std::string CoinsText(int64_t millionths, const std::string& group,
                               const std::string& decimal);

 private:
  using Callback = std::function<void(SignInStatus)>;
  void Answer(const std::string& how);
  void SignedIn();
  void Finish(SignInStatus status);
  bool Remembered();
  void RegisterDriverCommands();

  const SandboxContext& context_;
  SandboxDatabase db_;
  Ref<Node> owner_;
  Ref<Node> sheet_;
  bool signedIn_ = false;
  bool signingIn_ = false;
  Callback pending_;  // the sign-in waiting for its answer
  int attempt_ = 0;   // a delayed answer is for the latest attempt only
};

}  // namespace cardorin
