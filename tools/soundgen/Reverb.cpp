/*
 * Run takes one sample through the delay lines sized by the constructor and returns only the wet
 * signal; the caller mixes in the dry.
 */
#include "Reverb.h"

namespace soundgen {

Reverb::Reverb(double roomSize, double damping, int spread)
    : feedback_(static_cast<float>(roomSize)), damping_(static_cast<float>(damping)) {
  for (int length : {1557, 1617, 1491, 1422})
    combs_.push_back({std::vector<float>(length + spread)});
  for (int length : {556, 441}) allpasses_.push_back({std::vector<float>(length + spread)});
}

float Reverb::Run(float input) {
  float out = 0;
  for (Line& c : combs_) {
    const float delayed = c.data[c.at];
    // A one-pole low-pass inside the feedback loop: the higher the damping, the faster the treble
    // fades with each repeat.
    c.store = delayed * (1 - damping_) + c.store * damping_;
    c.data[c.at] = input + c.store * feedback_;
    c.at = (c.at + 1) % c.data.size();
    out += delayed;
  }
  for (Line& a : allpasses_) {
    const float delayed = a.data[a.at];
    a.data[a.at] = out + delayed * 0.5f;
    a.at = (a.at + 1) % a.data.size();
    out = delayed - out;
  }
  return out * 0.25f;
}

}  // namespace soundgen
