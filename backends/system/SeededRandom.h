/*
 * Backs the Random interface with a 64-bit Mersenne Twister; reseeding restarts the sequence, so
 * equal seeds and equal calls repeat the same draws.
 */
#pragma once
#include <random>

#include "cardorin/Random.h"

namespace cardorin {

class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  int Range(int lo, int hi) override;
  float Range(float lo, float hi) override;
  void Seed(uint64_t seed) override { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace cardorin
