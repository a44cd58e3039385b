#pragma once
// One sound player of MixerAudio: its own voice for Play and PlayDelayed (the music stream
// when the clip loops), shared channels for one-shots.
#include "cardorin/Audio.h"

namespace cardorin {

class MixerAudio;
struct MixerLibrary;

class MixerPlayer : public AudioPlayer {
 public:
  MixerPlayer(MixerAudio* audio, int voice);
  ~MixerPlayer() override;

  void Play() override;
  void PlayDelayed(float delay) override;
  void PlayOneShot(const std::shared_ptr<Sound>& sound) override;
  void Stop() override;
  bool IsPlaying() const override;

  // Called by the audio once a frame; `realNow` runs on real seconds with pauses left out.
  void Update(double realNow);
  // When the delayed clip is due to start (on Update's clock); negative when none waits.
  double PendingDue() const { return pending_ ? due_ : -1; }
  // The audio is going away first: the player falls silent.
  void Detach() { audio_ = nullptr; }
  // The device opened after the player was made: its voice, and its music if it was asked for.
  void Opened(int voice);

 private:
  void StartVoice();
  bool OwnsChannel() const;
  bool OwnsMusic() const;
  int Volume() const;
  const MixerLibrary& mix() const;

  MixerAudio* audio_;
  int voice_;         // the reserved channel, -1 when the mixer has none to give
  int channel_ = -1;  // where the player's own clip sounds now
  std::shared_ptr<Sound> voiceClip_;
  bool looping_ = false;  // playing its looping clip until stopped
  bool pending_ = false;
  double due_ = 0;
};

}  // namespace cardorin
