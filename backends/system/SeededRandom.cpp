/*
 * Draws from one engine over a half-open range; an empty or reversed range returns lo without
 * advancing the engine.
 */
#include "SeededRandom.h"

namespace cardorin {

int SeededRandom::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float SeededRandom::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(engine_);
}

}  // namespace cardorin
