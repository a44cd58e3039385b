#pragma once
// A mono signal at kRate and the few operations the sounds are put together with.
#include <cstddef>
#include <vector>

#include "Wav.h"

namespace soundgen {

using Buffer = std::vector<float>;

inline std::size_t Samples(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}

// Adds `source` × gain into `target` starting at `at` seconds, growing `target` as needed.
void MixInto(Buffer& target, const Buffer& source, double at, float gain = 1);

// Scales so the loudest sample is `peak`.
void Normalise(Buffer& signal, float peak);

// A short linear fade at both ends, so no sound starts or stops with a click.
void Declick(Buffer& signal, double fadeIn = 0.002, double fadeOut = 0.01);

}  // namespace soundgen
