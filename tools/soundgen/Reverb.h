#pragma once
// A small room: four damped comb filters in parallel into two all-passes (Schroeder's design),
// with the delay lengths spread per channel so the two sides differ.
#include <vector>

namespace soundgen {

class Reverb {
 public:
  // `spread` shifts the delay lengths (in samples) to decorrelate the channels.
  Reverb(double roomSize, double damping, int spread);
  float Run(float input);

 private:
  struct Line {
    std::vector<float> data;
    std::size_t at = 0;
    float store = 0;
  };
  std::vector<Line> combs_;
  std::vector<Line> allpasses_;
  float feedback_;
  float damping_;
};

}  // namespace soundgen
