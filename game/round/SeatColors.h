#pragma once
// The background of a seat (and of the dealer's hand): dim while it waits, lit while its hand is
// played.
#include "cardorin/Math.h"

namespace cardorin {

inline constexpr Color kSeatDim{0, 0, 0, 0.25f};
inline constexpr Color kSeatLit{1, 1, 1, 1};

}  // namespace cardorin
