/*
 * Starts, tracks and silences one player's sounds on the mixer. Play starts the clip at once,
 * while PlayDelayed only notes a due time for Update to compare with its clock; both end in
 * StartVoice, which picks the music stream or a channel. Before a later volume change or halt,
 * OwnsChannel and OwnsMusic ask the mixer whether the sound is still this player's. One-shots are
 * not tracked, so Stop does not reach them.
 */
#include "MixerPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "MixerAudio.h"
#include "MixerLibrary.h"

namespace cardorin {

MixerPlayer::MixerPlayer(MixerAudio* audio, int voice) : audio_(audio), voice_(voice) {}

MixerPlayer::~MixerPlayer() {
  Stop();
  if (audio_) audio_->Forget(this);
}

const MixerLibrary& MixerPlayer::mix() const {
  return audio_->mix();
}

int MixerPlayer::Volume() const {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// True while `channel_` still sounds this player's own clip.
bool MixerPlayer::OwnsChannel() const {
  if (!audio_ || channel_ < 0 || !voiceClip_) return false;
  // With voice -1 the clip sounds on a shared channel, which may since play something else;
  // comparing chunks keeps Stop from halting that.
  Mix_Chunk* chunk = audio_->Chunk(*voiceClip_);
  return chunk && mix().getChunk(channel_) == chunk && mix().playing(channel_);
}

// True while the music stream plays this player's looping clip.
bool MixerPlayer::OwnsMusic() const {
  return audio_ && audio_->musicOwner_ == this && mix().playingMusic();
}

void MixerPlayer::StartVoice() {
  if (!audio_ || !voiceClip_) return;
  if (loop) {
    Mix_Music* music = audio_->Music(*voiceClip_);
    if (!music || mix().playMusic(music, -1) != 0) return;
    audio_->musicOwner_ = this;
    mix().volumeMusic(Volume());
    return;
  }
  Mix_Chunk* chunk = audio_->Chunk(*voiceClip_);
  if (!chunk) return;
  channel_ = mix().playChannel(voice_, chunk, 0, -1);
  if (channel_ >= 0) mix().volume(channel_, Volume());
}

void MixerPlayer::Play() {
  if (!audio_ || !clip) return;
  // Stop must come before `voiceClip_` changes, since it recognises the old sound by the old clip.
  Stop();
  voiceClip_ = clip;
  looping_ = loop;
  StartVoice();
  audio_->Record(clip->path, loop ? "music" : "play", audio_->Now());
}

void MixerPlayer::Opened(int voice) {
  voice_ = voice;
  // `looping_` stays set even when StartVoice could not start the music, which is what lets it
  // start here.
  if (looping_ && !OwnsMusic()) StartVoice();
}

void MixerPlayer::PlayDelayed(float delay) {
  if (!audio_ || !clip) return;
  Stop();
  voiceClip_ = clip;
  pending_ = true;
  due_ = audio_->RealSeconds() + std::max(0.0f, delay);
}

void MixerPlayer::PlayOneShot(const std::shared_ptr<Sound>& sound) {
  if (!audio_ || !sound) return;
  if (Mix_Chunk* chunk = audio_->Chunk(*sound)) {
    const int ch = mix().playChannel(-1, chunk, 0, -1);
    if (ch >= 0) mix().volume(ch, Volume());
  }
  audio_->Record(sound->path, "oneshot", audio_->Now());
}

void MixerPlayer::Stop() {
  pending_ = false;
  looping_ = false;
  if (OwnsChannel()) mix().haltChannel(channel_);
  channel_ = -1;
  if (audio_ && audio_->musicOwner_ == this) {
    if (mix().playingMusic()) mix().haltMusic();
    audio_->musicOwner_ = nullptr;
  }
}

bool MixerPlayer::IsPlaying() const {
  return pending_ || OwnsChannel() || OwnsMusic();
}

void MixerPlayer::Update(double realNow) {
  if (pending_ && realNow >= due_) {
    pending_ = false;
    StartVoice();
    if (voiceClip_) audio_->Record(voiceClip_->path, "delayed", audio_->Now());
  }
  if (OwnsChannel()) mix().volume(channel_, Volume());
  if (OwnsMusic()) mix().volumeMusic(Volume());
}

}  // namespace cardorin
