#pragma once
// White noise from a fixed seed, so every build makes the same sounds.
#include <cstdint>

namespace soundgen {

class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>((state_ >> 40) * (2.0 / 16777216.0) - 1.0);
  }
  // Uniform in [lo, hi).
  double Between(double lo, double hi) { return lo + (hi - lo) * (Next() + 1) / 2; }

 private:
  std::uint64_t state_;
};

}  // namespace soundgen
