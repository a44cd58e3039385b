#pragma once
// Runs build/cardorin --headless as a child process and talks to it one command at a time,
// exactly as an outside check would.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cardorin::scenario {

class DriverProcess {
 public:
  // Starts the game with these options (--headless is added). A fresh data and cache folder
  // under a temporary directory is used unless the options name their own.
  explicit DriverProcess(std::vector<std::string> options = {});
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one command and returns its answer. Fails the test on an error answer unless
  // `allowError` is set.
  nlohmann::json Send(const std::string& command, bool allowError = false);
  // Ends the process (quit) and waits for it; the exit status.
  int Quit();

  const std::string& dataDir() const { return dataDir_; }
  const std::string& cacheDir() const { return cacheDir_; }
  const std::string& tempDir() const { return tempDir_; }

 private:
  std::string tempDir_, dataDir_, cacheDir_;
  int toChild_ = -1;
  int fromChild_ = -1;
  int pid_ = -1;
  std::string buffer_;
  bool ownsTemp_ = true;
};

// Makes a fresh temporary directory.
std::string MakeTempDir();
void RemoveTree(const std::string& path);

}  // namespace cardorin::scenario
