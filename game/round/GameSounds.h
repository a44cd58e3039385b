#pragma once
// The game's sounds: the looping music and the effects, each effect a clip loaded at start-up.
#include <array>
#include <memory>

#include "cardorin/Audio.h"
#include "cardorin/Resources.h"

namespace cardorin {

enum class Effect { Click, Check, Coin, Chip1, Chip2, Chip3, Shuffle, Flip, Win, Lose, Blackjack };

// One of the three chip sounds, 0 to 2 (clamped).
Effect ChipEffect(int pick);

class GameSounds {
 public:
  // Loads the music and every effect, and makes the music and effects players.
  void Load(Resources& resources, Audio& audio);

  void PlayMusic();
  void StopMusic();
  bool MusicPlaying() const;

  // Plays the effect over whatever sounds; with a delay, in the effects player's own voice,
  // where a later delayed effect replaces it.
  void Play(Effect effect, float delay);

 private:
  static constexpr size_t kEffectCount = static_cast<size_t>(Effect::Blackjack) + 1;
  std::array<std::shared_ptr<Sound>, kEffectCount> clips_;
  std::unique_ptr<AudioPlayer> music_;
  std::unique_ptr<AudioPlayer> effects_;
};

}  // namespace cardorin
