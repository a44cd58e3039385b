/*
 * Computes filter coefficients from a frequency and a sharpness, then feeds samples through them
 * one at a time. Tune replaces the coefficients but leaves the four remembered samples alone, so
 * retuning between Run calls continues the signal instead of restarting it.
 */
#pragma once
// A second-order filter section (the usual audio cookbook forms), run sample by sample so its
// centre may move while it runs.
#include <cmath>
#include <numbers>

#include "Wav.h"

namespace soundgen {

class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  // q divides in Tune, so it must not be 0.
  Biquad(Kind kind, double frequency, double q) : kind_(kind), q_(q) { Tune(frequency); }

  void Tune(double frequency) {
    // Capping at 0.45 of the rate keeps w at or below 0.9 pi, short of the half-rate limit.
    const double w = 2 * std::numbers::pi * std::fmin(frequency, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q_), c = std::cos(w);
    double b0, b1, b2;
    switch (kind_) {
      case Kind::LowPass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case Kind::HighPass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      default:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }

  float Run(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values are moved first; otherwise both steps of history would hold the newest
    // sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
  }

 private:
  Kind kind_;
  double q_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
