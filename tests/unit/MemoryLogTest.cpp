/*
 * Checks that the log keeps lines in the order written, each headed by its level's name, as in
 * "INFO: i".
 */
#include <gtest/gtest.h>

#include "MemoryLog.h"

namespace cardorin {
namespace {

TEST(MemoryLogTest, KeepsLinesInOrderWithTheirLevelNames) {
  MemoryLog log(false);
  log.Write(LogLevel::Debug, "d");
  log.Info("i");
  log.Warning("w");
  log.Error("e");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"DEBUG: d", "INFO: i", "WARNING: w", "ERROR: e"}));
}

}  // namespace
}  // namespace cardorin
