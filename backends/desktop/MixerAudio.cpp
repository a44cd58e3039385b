/*
 * Plays sounds through SDL_mixer, called by way of the function table that LoadMixerLibrary
 * returns. Players may be made before Open; they then have no voice until Open reserves one for
 * each. Chunk and Music load files on demand and keep them by path until the destructor. Update,
 * called once a frame, decodes at most one prepared effect and then moves the players on, using a
 * clock that stands still during a pause.
 */
#include "MixerAudio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "MixerLibrary.h"
#include "MixerPlayer.h"
#include "cardorin/Log.h"

namespace cardorin {
namespace {

constexpr int kChannels = 32;
// Reserved channels are skipped when the mixer picks a free one itself, so at least 16 of the 32
// remain for that.
constexpr int kMaxVoices = 16;  // reserved channels, one per player
constexpr size_t kMaxRecorded = 4096;

bool OpenMixer(const MixerLibrary& mix) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
  // Undoes the start above, so a second attempt can choose another driver and the destructor has
  // just one start to match.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// Whether any sound server or card could answer; probing none at all only prints noise.
bool MaySound() {
  // A driver or server named in the environment is taken at its word; the server may be on another
  // machine, with no local device to find.
  if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;
  if (Exists("/dev/snd")) return true;
  const char* run = SDL_getenv("XDG_RUNTIME_DIR");
  return run &&
         (Exists(std::string(run) + "/pulse/native") || Exists(std::string(run) + "/pipewire-0"));
}

bool IsFile(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

MixerAudio::MixerAudio(std::string resourceRoot, Log* log, std::function<double()> now)
    : root_(std::move(resourceRoot)), log_(log), now_(std::move(now)) {}

void MixerAudio::Open() {
  // One attempt only: after a failure, later calls return here and open_ stays false, which keeps
  // the other methods away from mix_.
  if (tried_) return;
  tried_ = true;
  std::string error;
  mix_ = LoadMixerLibrary(error);
  if (!mix_) {
    if (log_) log_->Warning("No audio at all: " + error);
    return;
  }
  open_ = MaySound() && OpenMixer(*mix_);
  if (!open_) {
    if (log_) log_->Warning("No sound device; the sounds play on the silent driver");
    // SDL picks its driver when audio starts, so the hint has to come before the second attempt.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    open_ = OpenMixer(*mix_);
    if (!open_ && log_) log_->Warning(std::string("No audio at all: ") + Mix_GetError());
  }
  if (!open_) return;
  openedThisFrame_ = true;
  mix_->allocateChannels(kChannels);
  // The players made before are given their voices; the music asked for starts now.
  for (MixerPlayer* p : players_) p->Opened(ReserveVoice());
  // A pause asked for before the device opened was only noted; it takes effect here, after the
  // players have started.
  if (paused_) mix_->pause(-1), mix_->pauseMusic();
}

MixerAudio::~MixerAudio() {
  // The players belong to CreatePlayer's callers and may outlive this object, so they are detached
  // before the sounds are freed.
  for (MixerPlayer* p : players_) p->Detach();
  if (open_) {
    mix_->haltChannel(-1);
    mix_->haltMusic();
    for (auto& [path, chunk] : chunks_)
      if (chunk) mix_->freeChunk(chunk);
    for (auto& [path, music] : music_)
      if (music) mix_->freeMusic(music);
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::unique_ptr<AudioPlayer> MixerAudio::CreatePlayer() {
  auto p = std::make_unique<MixerPlayer>(this, ReserveVoice());
  // A plain pointer, so the player has to be taken out through Forget before it is destroyed.
  players_.push_back(p.get());
  return p;
}

void MixerAudio::Forget(MixerPlayer* player) {
  std::erase(players_, player);
  if (musicOwner_ == player) musicOwner_ = nullptr;
}

int MixerAudio::ReserveVoice() {
  // Voices are handed out in rising order and not taken back; once 16 are out, further players get
  // -1.
  if (!open_ || reserved_ >= kMaxVoices) return -1;
  const int voice = reserved_++;
  mix_->reserveChannels(reserved_);
  return voice;
}

std::string MixerAudio::FileOf(const Sound& sound) const {
  if (sound.path.find("..") != std::string::npos) return {};
  for (const char* ext : {".wav", ".ogg"}) {
    const std::string file = root_ + "/" + sound.path + ext;
    if (IsFile(file)) return file;
  }
  return {};
}

Mix_Chunk* MixerAudio::Chunk(const Sound& sound) {
  // Returns before touching the cache, so a request made while closed is not remembered as a
  // failure. Later misses are stored as null and not tried again.
  if (!open_) return nullptr;
  if (auto it = chunks_.find(sound.path); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (const std::string file = FileOf(sound); !file.empty()) {
    chunk = mix_->loadWav(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk && log_) log_->Warning("Cannot load the sound " + file + ": " + Mix_GetError());
  }
  return chunks_[sound.path] = chunk;
}

Mix_Music* MixerAudio::Music(const Sound& sound) {
  if (!open_) return nullptr;
  if (auto it = music_.find(sound.path); it != music_.end()) return it->second;
  Mix_Music* music = nullptr;
  if (const std::string file = FileOf(sound); !file.empty()) {
    music = mix_->loadMusic(file.c_str());
    if (!music && log_) log_->Warning("Cannot stream the sound " + file + ": " + Mix_GetError());
  }
  return music_[sound.path] = music;
}

void MixerAudio::Record(const std::string& clip, const char* how, double time) {
  played_.push_back({time, clip, how});
  if (played_.size() > kMaxRecorded) played_.pop_front();
}

std::vector<PlayedSound> MixerAudio::Played() const {
  return std::vector<PlayedSound>(played_.begin(), played_.end());
}

// Leaves out paused time. With a first pause at 10 s and a resume at 25 s, it reads 10 throughout
// the pause, and 15 when the ticks reach 30 s.
double MixerAudio::RealSeconds() const {
  const double t = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  return (paused_ ? pausedAt_ : t) - pausedTotal_;
}

void MixerAudio::Pause(bool paused) {
  // A repeated pause must not move pausedAt_, or the halted clock would jump ahead.
  if (paused == paused_) return;
  const double t = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  if (paused) {
    pausedAt_ = t;
    if (open_) mix_->pause(-1), mix_->pauseMusic();
  } else {
    pausedTotal_ += t - pausedAt_;
    if (open_) mix_->resume(-1), mix_->resumeMusic();
  }
  paused_ = paused;
}

// Infinity means nothing is pending or all is paused. A negative PendingDue stands for none, and a
// time already past gives 0.
double MixerAudio::NextDueIn() const {
  double due = std::numeric_limits<double>::infinity();
  if (paused_) return due;
  const double now = RealSeconds();
  for (const MixerPlayer* p : players_)
    if (const double at = p->PendingDue(); at >= 0) due = std::min(due, std::max(0.0, at - now));
  return due;
}

void MixerAudio::Prepare(const std::shared_ptr<Sound>& sound) {
  if (sound) toPrepare_.push_back(sound);
}

void MixerAudio::Update() {
  // Opening the device is the frame's work enough; the effects are decoded on the frames after.
  if (open_ && !std::exchange(openedThisFrame_, false) && !toPrepare_.empty()) {
    Chunk(*toPrepare_.front());
    // The loaded chunk stays in the cache, so the queue can let go of the sound. One is decoded
    // per call, even during a pause.
    toPrepare_.pop_front();
  }
  if (paused_) return;
  const double now = RealSeconds();
  for (MixerPlayer* p : players_) p->Update(now);
}

}  // namespace cardorin
