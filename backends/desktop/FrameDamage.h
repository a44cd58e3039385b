#pragma once
// What part of the window a frame must draw again: its draw commands beside those of the frame
// on the screen, compared by what each draws. Where the two lists differ in one run of commands
// (the rest the same at the start and at the end), only the pixels of that run, old and new,
// are drawn again, every command over them drawn in its order, clipped to them; where the new
// frame only adds a run of commands, those are drawn over what is on the screen, and the pixels
// of the commands after them that they cover again (none where they draw only around what an
// opaque command after them covers); otherwise the frame is drawn whole.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardorin {

class FrameDamage {
 public:
  struct Item {
    uint64_t key = 0;   // what the command draws, hashed (see FrameFingerprint.h)
    SDL_Rect bounds{};  // the target pixels it touches, clip included; empty when none
    SDL_Rect cover{};   // the pixels it overwrites whole, all it draws (an opaque one); or empty
    bool aroundCovers = false;  // it draws nothing under the covers of the commands after it
  };

  struct Plan {
    enum Kind { Whole, Nothing, Region, Insert } kind = Whole;
    // Insert: commands [firstAdded, endAdded) are new, the rest as on the screen; they are drawn
    // over it, and then `region` (the pixels of the commands after them that they cover) again.
    size_t firstAdded = 0, endAdded = 0;
    SDL_Rect region{};  // Region, Insert: the pixels to draw again, every command clipped to them
  };

  // Takes the items of the frame about to be drawn and plans it against the last frame taken.
  Plan Next(std::vector<Item> items);
  // The next frame is drawn whole (the window lost what it showed).
  void Forget() { known_ = false; }

 private:
  std::vector<Item> shown_;
  bool known_ = false;
};

}  // namespace cardorin
