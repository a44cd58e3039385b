#pragma once
// The game's sound effects, each a mono buffer ready to be written.
#include "Buffer.h"

namespace soundgen {

Buffer Click();           // a button tap; also the dealer's peek
Buffer Coin();            // bonus and reward collected, the stake cleared
Buffer Chips(int which);  // 1..3: chips landing on a pile
Buffer Flip();            // a card dealt or turned
Buffer Win();
Buffer Lose();  // also bust and push: soft, not a punishment
Buffer Blackjack();

// A touch of room round an effect, so it sits with the music.
Buffer WithRoom(const Buffer& dry, double wet);

}  // namespace soundgen
