#pragma once
// Sound through SDL2_mixer: every player owns one voice (a reserved mixer channel) for its own
// clip — the effects player's single delayed clip — and plays one-shots on the shared channels,
// so they overlap. Effects are decoded into memory once; a looping clip (the music) streams
// from its file instead, on the mixer's one music stream. Without a sound device it runs on SDL's
// silent driver, so the game behaves the same. The device opens when the host calls Open (once
// the first frame is on the screen); until then the players record what they play in silence,
// and the music asked for starts when it opens.
#include <SDL_mixer.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cardorin/Audio.h"

namespace cardorin {

class Log;
class MixerPlayer;
struct MixerLibrary;

class MixerAudio : public Audio {
 public:
  // `now` gives the seconds the sounds are recorded at.
  MixerAudio(std::string resourceRoot, Log* log, std::function<double()> now);
  ~MixerAudio() override;

  // Opens the sound device, once; the first call does the work, later ones return at once.
  void Open();
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  std::vector<PlayedSound> Played() const override;
  void Pause(bool paused) override;
  // Decoded one an Update, from the one after the device opens, in the order asked.
  void Prepare(const std::shared_ptr<Sound>& sound) override;
  bool paused() const { return paused_; }
  // Once a frame: starts the delayed clips that are due and applies the players' volumes.
  void Update();
  // Seconds until an Update has a delayed clip to start; infinity when none waits.
  double NextDueIn() const;
  bool open() const { return open_; }

 private:
  friend class MixerPlayer;
  const MixerLibrary& mix() const { return *mix_; }  // once open
  Mix_Chunk* Chunk(const Sound& sound);
  Mix_Music* Music(const Sound& sound);
  // The file of a sound's resource path, or "" (logged once by the resources).
  std::string FileOf(const Sound& sound) const;
  void Forget(MixerPlayer* player);
  int ReserveVoice();
  void Record(const std::string& clip, const char* how, double time);
  double Now() const { return now_ ? now_() : 0; }
  double RealSeconds() const;

  std::string root_;
  Log* log_;
  std::function<double()> now_;
  bool tried_ = false;  // Open was called
  const MixerLibrary* mix_ = nullptr;
  bool open_ = false;
  bool paused_ = false;
  double pausedAt_ = 0, pausedTotal_ = 0;
  int reserved_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::deque<std::shared_ptr<Sound>> toPrepare_;
  bool openedThisFrame_ = false;
  std::map<std::string, Mix_Music*> music_;
  MixerPlayer* musicOwner_ = nullptr;  // the player whose clip the music stream plays
  std::vector<MixerPlayer*> players_;
  std::deque<PlayedSound> played_;
};

}  // namespace cardorin
