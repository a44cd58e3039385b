#pragma once
// Runs build/cardorin --headless as a child process and talks to it one command at a time,
// exactly as an outside check would.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace cardorin::scenario {

class DriverProcess {
 public:
  // Starts the game with these options (--headless is added). A fresh data and cache folder
  // under a temporary directory is used unless the options name their own. `env` entries
  // (NAME=VALUE) are added to the game's environment.
  explicit DriverProcess(std::vector<std::string> options = {}, std::vector<std::string> env = {});
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one command and returns its answer. Fails the test on an error answer unless
  // `allowError` is set.
  nlohmann::json Send(const std::string& command, bool allowError = false);
  // The answer, or nullopt when the game died before answering (error answers included).
  std::optional<nlohmann::json> TrySend(const std::string& command);
  // From now on an answer that takes longer than this fails the test and kills the game, so a
  // game that hangs fails the test instead of hanging it.
  void SetAnswerTimeout(int seconds) { answerTimeoutMs_ = seconds * 1000; }
  // Sends a command without waiting for its answer (to kill the game while it runs).
  void SendOnly(const std::string& command);
  // Ends the process (quit) and waits for it; the exit status.
  int Quit();
  // Kills the process with SIGKILL (unless it is gone already) and waits for it; true when it was
  // the kill that ended it, false when it had died before (by the kill switch, say).
  bool Kill();
  // Waits for the process to end by itself (the kill switch); false if it is still running after
  // `seconds`. Answers are no longer read.
  bool WaitForDeath(double seconds);
  // The exit status once ended: 128 + signal for a signal.
  int status() const { return status_; }
  int pid() const { return pid_; }

  const std::string& dataDir() const { return dataDir_; }
  const std::string& cacheDir() const { return cacheDir_; }
  const std::string& tempDir() const { return tempDir_; }

 private:
  std::string tempDir_, dataDir_, cacheDir_;
  int toChild_ = -1;
  int fromChild_ = -1;
  int pid_ = -1;
  int status_ = -1;
  bool Exchange(const std::string& command, std::string& answer);

  std::string buffer_;
  bool ownsTemp_ = true;
  int answerTimeoutMs_ = -1;
};

// Makes a fresh temporary directory.
std::string MakeTempDir();
void RemoveTree(const std::string& path);

}  // namespace cardorin::scenario
