#pragma once
// A FIFO where a stored file belongs, and a bound on the code that meets it: code that blocks
// opening it is let go (its writing end is opened) and the test fails instead of hanging.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

namespace cardorin::testing {

inline void MakeFifo(const std::string& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Runs `work`, which must not wait on the FIFO at `fifo`.
template <class Work>
void ExpectNoWaitOn(const std::string& fifo, Work work) {
  std::future<void> done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return done.get();
  ADD_FAILURE() << "waited on the FIFO at " << fifo;
  while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace cardorin::testing
