/*
 * Starts a program with the URL as its one argument, no shell in between, and does not wait for
 * it. Ended children are collected at the next Open or at destruction without blocking, so one
 * still running then is left alone. A URL that passes the scheme check is recorded even when the
 * launch fails.
 */
#include "XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

#include "cardorin/Log.h"

extern char** environ;

namespace cardorin {

bool HasUrlScheme(const std::string& url) {
  const size_t colon = url.find(':');
  // The colon needs text on both sides: ":x" and "http:" fail, "mailto:a" passes.
  if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
  // A leading letter also keeps out a leading dash, which the started program could take for an
  // option.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

XdgUrlOpener::~XdgUrlOpener() {
  Reap();
}

void XdgUrlOpener::Open(const std::string& url) {
  Reap();
  if (!HasUrlScheme(url)) {
    if (log_) log_->Warning("URL opener: refused \"" + url + "\", which is not a URL");
    return;
  }
  urls_.push_back(url);
  std::string program = program_, argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed) {
    if (log_) log_->Warning("URL opener: cannot start " + program_ + ": " + std::strerror(failed));
    return;
  }
  children_.push_back(pid);
}

// Collects the children that have ended, so none lingers as a zombie.
void XdgUrlOpener::Reap() {
  for (auto it = children_.begin(); it != children_.end();) {
    const pid_t done = ::waitpid(*it, nullptr, WNOHANG);
    // waitpid gives 0 while the child runs; its pid, or an error, drops the entry.
    it = done == 0 ? it + 1 : children_.erase(it);
  }
}

}  // namespace cardorin
