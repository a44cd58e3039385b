/*
 * Mixes, scales and fades sample buffers in place.
 */
#include "Buffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void MixInto(Buffer& target, const Buffer& source, double at, float gain) {
  const std::size_t start = Samples(at);
  // Grows with silence, so a gap before a late sound stays quiet; a longer target keeps its
  // length.
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void Normalise(Buffer& signal, float peak) {
  float loudest = 0;
  for (float s : signal) loudest = std::max(loudest, std::fabs(s));
  // Silence or an empty buffer has no peak to divide by and is left as it is.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : signal) s *= k;
}

void Declick(Buffer& signal, double fadeIn, double fadeOut) {
  // Fades are cut to the signal's length, and a fade of 0 skips its loop and thus the division.
  // With 4 samples the factors are 0, 0.25, 0.5 and 0.75.
  const std::size_t in = std::min(Samples(fadeIn), signal.size());
  const std::size_t out = std::min(Samples(fadeOut), signal.size());
  for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i)
    signal[signal.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace soundgen
