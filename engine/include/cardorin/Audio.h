#pragma once
// Sound players: a looping music player and an effects player that plays overlapping one-shots
// and one delayed clip of its own.
#include <memory>
#include <string>
#include <vector>

#include "cardorin/Resources.h"

namespace cardorin {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  std::shared_ptr<Sound> clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  virtual void Play() = 0;
  // Starts `clip` after `delay` seconds, replacing whatever this player's own voice was doing.
  virtual void PlayDelayed(float delay) = 0;
  virtual void PlayOneShot(const std::shared_ptr<Sound>& sound) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

struct PlayedSound {
  double time;       // scene time in seconds when it starts sounding
  std::string clip;  // resource path
  std::string how;   // "oneshot", "delayed", "music"
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  // Everything played so far (the headless backend records; others may too).
  virtual std::vector<PlayedSound> Played() const = 0;
  virtual void Pause(bool paused) = 0;
  // An effect the game will play: a backend that decodes sounds does it ahead, one a frame once
  // its device is open, so the frame that first plays it does not.
  virtual void Prepare(const std::shared_ptr<Sound>& /*sound*/) {}
};

}  // namespace cardorin
