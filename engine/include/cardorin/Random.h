#pragma once
// The one source of randomness; seedable so runs can be repeated.
#include <cstdint>

namespace cardorin {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [lo, hi); lo when the range is empty.
  virtual int Range(int lo, int hi) = 0;
  // Uniform float in [lo, hi].
  virtual float Range(float lo, float hi) = 0;
  virtual void Seed(uint64_t seed) = 0;
};

}  // namespace cardorin
