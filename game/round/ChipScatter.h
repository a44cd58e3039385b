#pragma once
// Chip pictures dropped loosely on a spot: where each lands, and which chips show an amount.
#include <cmath>
#include <cstdint>
#include <vector>

#include "GameController.h"
#include "cardorin/Math.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {

// A point at a uniform angle and a uniform distance below `radius` from the centre.
inline Vec3 ScatterPoint(float radius) {
  constexpr float kTwoPi = 6.28318530717959f;
  Random& random = GetPlatform().random();
  const float a = random.Range(0.0f, kTwoPi);
  const float r = random.Range(0.0f, radius);
  return {r * std::cos(a), r * std::sin(a), 0};
}

// The denominations of the chips that show `amount`, largest first; less than a coin shows none.
inline std::vector<int> ChipsFor(int64_t amount) {
  std::vector<int> chips;
  for (int i = GameController::kChipCount - 1; i >= 0; --i) {
    const int64_t value = int64_t{GameController::kChipDenominations[i]} * 100;
    for (; amount >= value; amount -= value) chips.push_back(GameController::kChipDenominations[i]);
  }
  return chips;
}

}  // namespace cardorin
