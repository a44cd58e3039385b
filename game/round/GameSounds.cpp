/*
 * Loads the sounds once and plays them through two players, one for the looping music and one for
 * the effects. A table ties each effect to its file, and the enum value is the index under which
 * its clip is stored and later found. Load has to run first; until then the play and stop calls do
 * nothing.
 */
#include "GameSounds.h"

#include <algorithm>

namespace cardorin {
namespace {

// Two effects may name the same file, as Click and Check do.
struct EffectFile {
  Effect effect;
  const char* path;
};

// In the order they are loaded, after the music.
constexpr EffectFile kEffectFiles[] = {
    {Effect::Click, "Sounds/click"},
    {Effect::Check, "Sounds/click"},
    {Effect::Coin, "Sounds/coin"},
    {Effect::Chip1, "Sounds/chip1"},
    {Effect::Chip2, "Sounds/chip2"},
    {Effect::Chip3, "Sounds/chip3"},
    {Effect::Shuffle, "Sounds/flip"},
    {Effect::Flip, "Sounds/flip"},
    {Effect::Win, "Sounds/win"},
    {Effect::Lose, "Sounds/lose"},
    {Effect::Blackjack, "Sounds/blackjack"},
};

}  // namespace

Effect ChipEffect(int pick) {
  constexpr Effect kChips[] = {Effect::Chip1, Effect::Chip2, Effect::Chip3};
  // Picks outside the range go to the nearest end: -1 gives Chip1 and 7 gives Chip3.
  return kChips[std::clamp(pick, 0, 2)];
}

void GameSounds::Load(Resources& resources, Audio& audio) {
  std::shared_ptr<Sound> music = resources.LoadSound("Sounds/bgm_1");
  for (const EffectFile& f : kEffectFiles) {
    // Stored by enum value, so the table's order affects only the loading order.
    clips_[static_cast<size_t>(f.effect)] = resources.LoadSound(f.path);
    audio.Prepare(clips_[static_cast<size_t>(f.effect)]);
  }

  music_ = audio.CreatePlayer();
  music_->playOnAwake = false;
  music_->loop = true;
  music_->volume = 0.5f;
  music_->clip = std::move(music);
  effects_ = audio.CreatePlayer();
  effects_->playOnAwake = false;
  effects_->volume = 1;
}

void GameSounds::PlayMusic() {
  if (music_) music_->Play();
}

void GameSounds::StopMusic() {
  if (music_) music_->Stop();
}

bool GameSounds::MusicPlaying() const {
  return music_ && music_->IsPlaying();
}

void GameSounds::Play(Effect effect, float delay) {
  const std::shared_ptr<Sound>& clip = clips_[static_cast<size_t>(effect)];
  if (!clip || !effects_) return;
  if (delay > 0) {
    // A delayed effect occupies the player's single clip slot, while an immediate one is passed
    // straight to PlayOneShot and leaves that slot alone.
    effects_->clip = clip;
    effects_->PlayDelayed(delay);
  } else {
    effects_->PlayOneShot(clip);
  }
}

}  // namespace cardorin
