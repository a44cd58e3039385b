// Computes the coach's decision table for the game's own rules and writes it as a resource;
// prints the expected return of a round played by it.
//   cardorin_strategy OUTPUT_FILE
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DecisionTable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  strategy::Dealers dealers;
  const strategy::DecisionTable table = strategy::DecisionTable::Compute(dealers);
  const std::filesystem::path file = argv[1];
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file);
  table.Write(out);
  out.close();
  if (!out) {
    std::fprintf(stderr, "strategy: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("Expected return of the coach's play: %+.4f%% of the stake per round\n",
              100 * strategy::ExpectedReturn(table, dealers));
  return 0;
}
