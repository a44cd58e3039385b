/*
 * Starts the game as a child process with a pipe to its stdin and another from its stdout, and
 * trades one command line for one JSON answer line. Send and TrySend both go through Exchange and
 * differ in how they report trouble. A positive pid_ means the child has not been reaped yet;
 * Quit, Kill and WaitForDeath each reap it, record its status, close both pipes and set pid_ to
 * -1, after which further calls do nothing to the process.
 */
#include "DriverProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace cardorin::scenario {

std::string MakeTempDir() {
  // mkdtemp replaces the six X's in place, so the same string then holds the real path.
  std::string tmpl = (std::filesystem::temp_directory_path() / "cardorin-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

void RemoveTree(const std::string& path) {
  // With an error code remove_all reports failure without throwing, which matters because
  // destructors call this.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

DriverProcess::DriverProcess(std::vector<std::string> options, std::vector<std::string> env) {
  tempDir_ = MakeTempDir();
  dataDir_ = tempDir_ + "/data";
  cacheDir_ = tempDir_ + "/cache";
  bool hasData = false, hasCache = false;
  // Stops one short of the end because an option's value is the next entry. When a folder is named
  // twice, the last one is remembered.
  for (size_t i = 0; i + 1 < options.size(); ++i) {
    if (options[i] == "--data-dir") dataDir_ = options[i + 1], hasData = true;
    if (options[i] == "--cache-dir") cacheDir_ = options[i + 1], hasCache = true;
  }
  std::vector<std::string> args = {CARDORIN_BINARY, "--headless"};
  if (!hasData) args.insert(args.end(), {"--data-dir", dataDir_});
  if (!hasCache) args.insert(args.end(), {"--cache-dir", cacheDir_});
  args.insert(args.end(), options.begin(), options.end());

  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // If the child kept its own copy of the write end, it would never see the end of its input.
    close(in[1]);
    close(out[0]);
    for (std::string& e : env) putenv(e.data());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the test program's exit handlers, and 127 becomes
    // the child's exit status.
    _exit(127);
  }
  close(in[0]);
  // With the parent's copy closed, read can report the end of the output once the child is gone.
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
}

DriverProcess::~DriverProcess() {
  // The game is ended before its folder is removed, so it can't write there meanwhile. Folders
  // named in the options outside tempDir_ are left alone.
  if (pid_ > 0) Quit();
  RemoveTree(tempDir_);
}

bool DriverProcess::Exchange(const std::string& command, std::string& answer) {
  if (pid_ <= 0) return false;
  // Otherwise writing to a game that has died would end the test process with SIGPIPE; ignored,
  // the write just fails.
  signal(SIGPIPE, SIG_IGN);
  const std::string line = command + "\n";
  if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
  size_t nl;
  while ((nl = buffer_.find('\n')) == std::string::npos) {
    pollfd readable{fromChild_, POLLIN, 0};
    // The default timeout of -1 makes poll wait without limit. A closed pipe also wakes it, and
    // the read below then returns 0.
    if (poll(&readable, 1, answerTimeoutMs_) == 0) {
      ADD_FAILURE() << "no answer within " << answerTimeoutMs_ / 1000 << " s to: " << command;
      Kill();
      return false;
    }
    char chunk[65536];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  answer = buffer_.substr(0, nl);
  // Bytes after the newline stay for the next call: from "{}\n{" the answer is "{}" and "{" is
  // kept.
  buffer_.erase(0, nl + 1);
  return true;
}

// The answer stays unread, so a later Exchange would take it for its own.
void DriverProcess::SendOnly(const std::string& command) {
  if (pid_ <= 0) return;
  signal(SIGPIPE, SIG_IGN);
  const std::string line = command + "\n";
  (void)!write(toChild_, line.data(), line.size());
}

std::optional<nlohmann::json> DriverProcess::TrySend(const std::string& command) {
  std::string answer;
  if (!Exchange(command, answer)) return std::nullopt;
  // These arguments make parse return a discarded value on bad JSON where it would otherwise
  // throw.
  nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

nlohmann::json DriverProcess::Send(const std::string& command, bool allowError) {
  std::string answer;
  if (!Exchange(command, answer)) {
    ADD_FAILURE() << "no answer to: " << command;
    // The test carries on after a failure, with an empty object as the answer.
    return nlohmann::json::object();
  }
  nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
  if (j.is_discarded()) {
    ADD_FAILURE() << "not JSON: " << answer;
    return nlohmann::json::object();
  }
  if (!allowError && j.contains("error")) ADD_FAILURE() << command << " -> " << answer;
  return j;
}

int DriverProcess::Quit() {
  if (pid_ <= 0) return -1;
  const std::string line = "quit\n";
  signal(SIGPIPE, SIG_IGN);
  (void)!write(toChild_, line.data(), line.size());
  close(toChild_);
  // Read to the end so the game can write its last answer.
  char chunk[4096];
  // Draining comes before waitpid: a child blocked on a full pipe would never exit.
  while (read(fromChild_, chunk, sizeof chunk) > 0) {
  }
  close(fromChild_);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

bool DriverProcess::Kill() {
  if (pid_ <= 0) return false;
  int status = 0;
  // WNOHANG returns 0 while the child runs. If it has ended, this call reaps it and fills in
  // status, so no second wait is needed.
  const bool running = waitpid(pid_, &status, WNOHANG) == 0;
  if (running) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // An exit code is kept as it is; SIGKILL, signal 9, gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  close(toChild_);
  close(fromChild_);
  return running;
}

bool DriverProcess::WaitForDeath(double seconds) {
  // Polls every 5 ms, so 2 seconds allow up to 400 tries. With a child already reaped the loop is
  // skipped and the result is true.
  for (int waited = 0; pid_ > 0 && waited < seconds * 1000; waited += 5) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      close(toChild_);
      close(fromChild_);
      return true;
    }
    usleep(5000);
  }
  return pid_ <= 0;
}

}  // namespace cardorin::scenario
