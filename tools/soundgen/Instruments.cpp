/*
 * Synthesises single notes and noises sample by sample at kRate. Additive sums decaying sines and
 * shapes the sum with Attack and Release; the bell, marimba, vibes and knock are tables of
 * partials passed through it, while the electric piano and bass run their own loops with the same
 * two envelopes. Knock and Swish also draw from the caller's Noise and advance it, so the order of
 * calls affects their exact samples.
 */
#include "Instruments.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A linear rise; an attack of 0 gives full level at once and never reaches the division.
double Attack(double t, double attack) {
  return attack > 0 && t < attack ? t / attack : 1;
}

// 1 until `hold` seconds, then a cosine fall to 0 over `release`.
double Release(double t, double hold, double release) {
  if (t <= hold) return 1;
  if (t >= hold + release) return 0;
  return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - hold) / release);
}

}  // namespace

// Twelve notes double the frequency: 81 gives 440 * 2^(12/12) = 880. The 12.0 keeps the division
// from truncating.
double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Buffer Additive(double frequency, double seconds, std::initializer_list<Partial> partials,
                double attack) {
  double longest = 0;
  for (const Partial& p : partials) longest = std::fmax(longest, p.decay);
  // Five time constants bring the slowest partial below 1%. The other limit, seconds + 0.15,
  // leaves room for the 0.12 s release below.
  const double tail = std::fmin(longest * 5, seconds + 0.15);
  Buffer out(Samples(tail));
  for (const Partial& p : partials) {
    const double f = frequency * p.ratio;
    // At 44100 Hz this drops partials from 19845 Hz up; beyond half the rate they would fold back
    // as wrong, lower pitches.
    if (f >= kRate * 0.45) continue;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      out[i] += static_cast<float>(p.level * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t));
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] *= static_cast<float>(Attack(t, attack) * Release(t, seconds, 0.12));
  }
  return out;
}

Buffer Bell(double f, double seconds) {
  return Additive(f, seconds,
                  {{1, 1, 1.1},
                   {2.0, 0.45, 0.6},
                   {3.0, 0.22, 0.35},
                   {4.16, 0.16, 0.22},
                   {5.43, 0.1, 0.14},
                   {6.79, 0.05, 0.09}},
                  0.001);
}

Buffer Marimba(double f, double seconds) {
  return Additive(f, seconds, {{1, 1, 0.45}, {3.93, 0.3, 0.07}, {9.2, 0.08, 0.02}}, 0.001);
}

Buffer Vibes(double f, double seconds) {
  Buffer out =
      Additive(f, seconds + 0.3, {{1, 1, 1.8}, {4.0, 0.18, 0.25}, {9.8, 0.04, 0.06}}, 0.003);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The gain swings between 0.7 and 1.0, so the tremolo only ever lowers the level.
    out[i] *= static_cast<float>(0.85 + 0.15 * std::sin(kTwoPi * 5.2 * t));
  }
  return out;
}

Buffer EPiano(double f, double seconds, double velocity) {
  Buffer out(Samples(seconds + 0.25));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The modulation depth falls from 1.55 to 0.25 times velocity: a harder note starts brighter,
    // and each note mellows as it rings.
    const double index = velocity * (1.3 * std::exp(-t / 0.35) + 0.25);
    const double tine = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t));
    const double bark = 0.08 * velocity * std::exp(-t / 0.03) * std::sin(kTwoPi * f * 14 * t);
    const double amp = Attack(t, 0.004) * std::exp(-t / 1.4) * Release(t, seconds, 0.2);
    out[i] = static_cast<float>((tine + bark) * amp);
  }
  return out;
}

Buffer Bass(double f, double seconds) {
  Buffer out(Samples(seconds + 0.08));
  const double drive = 1.6;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double raw = std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t) +
                       0.08 * std::sin(kTwoPi * 3 * f * t);
    const double amp = Attack(t, 0.01) * std::exp(-t / 0.9) * Release(t, seconds, 0.07);
    // Dividing by tanh(drive) keeps a raw value of 1 at 1, while peaks above it are flattened.
    out[i] = static_cast<float>(std::tanh(drive * raw) / std::tanh(drive) * amp);
  }
  return out;
}

Buffer Knock(Noise& noise, double f, double level) {
  Buffer out = Additive(
      f, 0.08, {{1, 1, 0.011}, {1.47, 0.7, 0.008}, {2.09, 0.45, 0.006}, {2.83, 0.3, 0.004}},
      0.0003);
  Biquad crack(Biquad::Kind::HighPass, 2500, 0.7);
  // About 110 samples of noise, faded linearly to nothing.
  const std::size_t n = Samples(0.0025);
  for (std::size_t i = 0; i < n && i < out.size(); ++i) {
    out[i] += 0.8f * crack.Run(noise.Next()) * (1.0f - static_cast<float>(i) / n);
  }
  for (float& s : out) s *= static_cast<float>(level);
  return out;
}

Buffer Swish(Noise& noise, double from, double to, double attack, double decay, double q) {
  const double length = attack + decay * 5;
  Buffer out(Samples(length));
  Biquad band(Biquad::Kind::BandPass, from, q);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The glide is geometric, even in pitch: halfway from 5000 to 8500 Hz it stands near 6519.
    // Both ends must be above zero.
    band.Tune(from * std::pow(to / from, std::fmin(t / length, 1.0)));
    // The quarter sine reaches 1 just where the decay starts from 1, so the level has no jump.
    const double amp = t < attack ? std::sin(0.5 * std::numbers::pi * t / attack)
                                  : std::exp(-(t - attack) / decay);
    out[i] = static_cast<float>(band.Run(noise.Next()) * amp);
  }
  return out;
}

}  // namespace soundgen
