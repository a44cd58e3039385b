/*
 * Simulates sign-in and leaderboards on this machine for one fixed player, with the player and the
 * best scores kept in SQLite. Authenticate settles a request from known state, silently after a
 * delay, or through a sheet; Finish ends an attempt and hands the result to the stored callback.
 * ReportScore writes the scores, and the leaderboard screen and the driver command read them
 * through Scores. Writing needs a sign-in in this run, reading does not.
 */
#include "SandboxGameServices.h"

#include <nlohmann/json.hpp>

#include "SandboxDelay.h"
#include "SandboxServices.h"
#include "SandboxSettings.h"
#include "SandboxSheet.h"
#include "cardorin/Culture.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Log.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace cardorin {
namespace {

constexpr const char* kFile = "sandbox_games.db";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS player (name TEXT PRIMARY KEY NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, player TEXT NOT NULL,"
    " score INTEGER NOT NULL, PRIMARY KEY (leaderboard, player));";

// Adds the separator before a digit when the digits left, itself included, are a multiple of
// three; the test on i keeps one from leading. 1234567 with "," breaks at i = 1 and i = 4, giving
// 1,234,567.
std::string Grouped(uint64_t n, const std::string& group) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += group;
    out += digits[i];
  }
  return out;
}

}  // namespace

// The context is held by reference, so it must outlive this object.
SandboxGameServices::SandboxGameServices(const SandboxContext& context) : context_(context) {
  // The records wait for their first use, or for the first frame to be drawn.
  db_.OpenWhenUsed(context.files, kFile, kSchema, context.log);
  context.scene.AfterFirstFrame([this] { db_.OpenNow(); });
  Node* owner = Node::Create("Game Services");
  owner->size = {0, 0};
  owner->SetParent(context.systemPanel);
  owner_ = owner;
  RegisterDriverCommands();
}

SandboxGameServices::~SandboxGameServices() = default;

bool SandboxGameServices::Remembered() {
  return !db_.Query("SELECT name FROM player LIMIT 1").empty();
}

void SandboxGameServices::Authenticate(SignInInteractivity mode, Callback callback) {
  auto answer = [this, callback](SignInStatus status) {
    RunLater(owner_.get(), 0, [callback, status] {
      if (callback) callback(status);
    });
  };
  if (signedIn_) return answer(SignInStatus::Success);
  const bool prompting = mode == SignInInteractivity::CanPromptAlways;
  // An open sheet refuses every further request; a silent attempt refuses only another silent one.
  if (signingIn_ && (sheet_ || !prompting)) return answer(SignInStatus::AlreadyInProgress);
  // A prompting request overtakes a silent one still on its way: that one needed the player.
  if (signingIn_) Finish(SignInStatus::UiSignInRequired);
  signingIn_ = true;
  pending_ = std::move(callback);
  // The timer of an overtaken attempt finds that its number no longer matches: silent attempt 1
  // does nothing once a prompting request has raised attempt_ to 2.
  const int attempt = ++attempt_;
  auto ifCurrent = [this, attempt](std::function<void()> then) {
    return [this, attempt, then] {
      if (attempt == attempt_) then();
    };
  };
  // A remembered player skips the sheet even when prompting is allowed.
  if (Remembered()) {
    RunLater(owner_.get(), kSilentDelay, ifCurrent([this] { SignedIn(); }));
    return;
  }
  if (!prompting) {
    RunLater(owner_.get(), kSilentDelay,
             ifCurrent([this] { Finish(SignInStatus::UiSignInRequired); }));
    return;
  }
  Node* panel = sheet::Open(context_.systemPanel, "Sign-In Sheet", {520, 360});
  sheet_ = panel->parent();
  sheet::Label(panel, "Service Name", "Sandbox Games", 26, {0, 130}, {480, 40},
               {0.35f, 0.35f, 0.4f, 1});
  sheet::Label(panel, "Account", std::string("Continue as ") + kPlayerName + "?", 34, {0, 50},
               {480, 60});
  sheet::Button(panel, "Sign In", "Sign In", {110, -100}, {200, 80}, {0.1f, 0.45f, 0.75f, 1},
                [this] { Answer("ok"); });
  sheet::Button(panel, "Cancel", "Cancel", {-110, -100}, {200, 80}, {0.45f, 0.45f, 0.5f, 1},
                [this] { Answer("cancel"); });
  if (context_.settings.Is("signin", "ask")) return;
  RunLater(sheet_.get(), kAnswerDelay, [this] {
    // Read again because the setting can change during the delay; a switch to "ask" leaves the
    // sheet waiting for a button.
    const std::string how = context_.settings.Get("signin");
    if (how != "ask") Answer(how);
  });
}

// The first answer wins: once sheet_ is cleared, a later call returns at the first test. Any value
// but "ok" counts as a cancel.
void SandboxGameServices::Answer(const std::string& how) {
  if (!sheet_) return;
  Destroy(sheet_.get());
  sheet_ = nullptr;
  if (how == "ok") {
    db_.Exec("INSERT OR IGNORE INTO player (name) VALUES (?1)", {std::string(kPlayerName)});
    SignedIn();
  } else {
    Finish(SignInStatus::Canceled);
  }
}

void SandboxGameServices::SignedIn() {
  signedIn_ = true;
  Finish(SignInStatus::Success);
}

// State is cleared before the call, so a callback may start a new Authenticate without having its
// pending_ wiped. A moved-from std::function has an unspecified value, hence the explicit nullptr.
void SandboxGameServices::Finish(SignInStatus status) {
  signingIn_ = false;
  Callback callback = std::move(pending_);
  pending_ = nullptr;
  if (callback) callback(status);
}

// Without a sign-in nothing is stored and the callback gets false. Reporting 300 over a stored 500
// keeps 500.
void SandboxGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                      std::function<void(bool)> callback) {
  bool taken = false;
  if (signedIn_) {
    // A leaderboard keeps each player's best.
    taken = db_.Exec(
        "INSERT INTO scores (leaderboard, player, score) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (leaderboard, player) DO UPDATE SET score = max(score, excluded.score)",
        {leaderboardId, std::string(kPlayerName), score});
  }
  RunLater(owner_.get(), 0, [callback, taken] {
    if (callback) callback(taken);
  });
}

// The order matters to ShowLeaderboardUI, which numbers the rows as they come and does no sorting.
std::vector<SandboxGameServices::Score> SandboxGameServices::Scores() {
  std::vector<Score> out;
  for (const auto& row :
       db_.Query("SELECT leaderboard, player, score FROM scores ORDER BY leaderboard, score DESC"))
    out.push_back({row[0].text, row[1].text, row[2].integer});
  return out;
}

std::string SandboxGameServices::CoinsText(int64_t millionths, const std::string& group,
                                           const std::string& decimal) {
  const bool negative = millionths < 0;
  // Negating as unsigned also handles the lowest int64_t, whose magnitude does not fit in int64_t.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(millionths) : static_cast<uint64_t>(millionths);
  // Rounding works on the magnitude, so halves move away from zero: 1234567 becomes 123 (1.23),
  // and -5000 becomes 1, shown as -0.01.
  const uint64_t cents = (magnitude + 5000) / 10000;  // to hundredths, half up
  const uint64_t fraction = cents % 100;
  return std::string(negative ? "-" : "") + Grouped(cents / 100, group) + decimal +
         (fraction < 10 ? "0" : "") + std::to_string(fraction) + " coins";
}

void SandboxGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  Node* panel = sheet::Open(context_.systemPanel, "Leaderboard Screen", {560, 640});
  Ref<Node> screen = panel->parent();
  sheet::Label(panel, "Title", "Leaderboard", 44, {0, 260}, {500, 70});
  const std::string group = context_.culture ? context_.culture->GroupSeparator() : ",";
  const std::string decimal = context_.culture ? context_.culture->DecimalSeparator() : ".";
  float y = 170;
  int rank = 0;
  for (const Score& s : Scores()) {
    // At most five rows, at y 170 down to -150, which keeps them above the Done button at -250.
    if (s.leaderboard != leaderboardId || rank >= 5) continue;
    ++rank;
    Node* row = Node::Create("Score " + std::to_string(rank));
    row->size = {500, 70};
    row->localPosition = {0, y, 0};
    row->SetParent(panel);
    sheet::Label(row, "Player", std::to_string(rank) + ". " + s.player, 30, {-110, 0}, {260, 60});
    sheet::Label(row, "Score", CoinsText(s.score, group, decimal), 30, {130, 0}, {240, 60},
                 {0.1f, 0.45f, 0.2f, 1});
    y -= 80;
  }
  if (rank == 0)
    sheet::Label(panel, "Empty", signedIn_ ? "No scores yet." : "Sign in to see scores.", 30,
                 {0, 100}, {500, 60});
  sheet::Button(panel, "Done", "Done", {0, -250}, {220, 80}, {0.1f, 0.45f, 0.75f, 1}, [screen] {
    if (screen) Destroy(screen.get());
  });
  // Any setting but "ask" closes the screen by itself; testing the Ref lets whichever of timer and
  // button comes second do nothing.
  if (!context_.settings.Is("signin", "ask"))
    RunLater(screen.get(), kLeaderboardShown, [screen] {
      if (screen) Destroy(screen.get());
    });
}

void SandboxGameServices::RegisterDriverCommands() {
  // Lists every leaderboard in full, not just the five rows the screen shows.
  DriverCommands()["leaderboard"] = [this](const std::string&) {
    nlohmann::json list = nlohmann::json::array();
    for (const Score& s : Scores())
      list.push_back({{"leaderboard", s.leaderboard}, {"player", s.player}, {"score", s.score}});
    return nlohmann::json{{"signedIn", signedIn_}, {"scores", list}}.dump();
  };
}

}  // namespace cardorin
