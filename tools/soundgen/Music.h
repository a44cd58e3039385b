#pragma once
// The table's background music: a slow lounge tune over twelve bars, written so its end runs
// straight into its start when looped.
#include <vector>

namespace soundgen {

constexpr double kMusicSeconds = 32;  // twelve bars of four beats at 90 beats per minute

// Interleaved stereo samples, exactly one loop long.
std::vector<float> Music();

}  // namespace soundgen
