#pragma once
// `cardorin --headless` as a child process of a benchmark, one command and one answer at a
// time, on its own data and cache folders under `dir`, with `environment` added to its own.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cardorin::bench {

class HeadlessGame {
 public:
  HeadlessGame(const std::string& binary, const std::string& dir,
               const std::vector<std::string>& environment = {}) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
      const std::string data = dir + "/data", cache = dir + "/cache";
      ::execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(),
              "--cache-dir", cache.c_str(), "--clock", "2026-01-01T00:00:00Z", nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~HeadlessGame() {
    Send("quit");
    ::close(to_);
    ::close(from_);
    ::waitpid(pid_, nullptr, 0);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  nlohmann::json Send(const std::string& command) {
    const std::string line = command + "\n";
    if (::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
    std::string answer;
    char c;
    while (::read(from_, &c, 1) == 1 && c != '\n') answer += c;
    return nlohmann::json::parse(answer, nullptr, false);
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

}  // namespace cardorin::bench
