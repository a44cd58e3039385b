// The desktop's SDL_mixer, loaded at the first call (see MixerLibrary.h).
#include <dlfcn.h>

#include "MixerLibrary.h"

namespace cardorin {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// The outcome of the one load attempt, kept whole so that a failure can be reported again with its
// reason.
struct Loaded {
  MixerLibrary table{};
  std::string error;
  bool ok = false;
};

// F is deduced from the table's field, which gives the untyped symbol its signature. Only the
// first missing name is written to `error`; later misses leave it alone.
template <typename F>
bool Find(void* library, const char* name, F& slot, std::string& error) {
  slot = reinterpret_cast<F>(::dlsym(library, name));
  if (!slot && error.empty()) error = std::string(kLibrary) + " has no " + name;
  return slot != nullptr;
}

Loaded Load() {
  Loaded l;
  // RTLD_NOW makes unresolved symbols fail here, where the reason can be returned, instead of at
  // some later call. RTLD_LOCAL keeps the library's names out of later symbol lookups.
  void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    l.error = why ? why : std::string("cannot load ") + kLibrary;
    return l;
  }
  MixerLibrary& t = l.table;
  std::string& e = l.error;
  // The single & does not short-circuit, so the remaining slots are looked up even after a miss.
  l.ok =
      Find(library, "Mix_OpenAudio", t.openAudio, e) &
      Find(library, "Mix_CloseAudio", t.closeAudio, e) &
      Find(library, "Mix_AllocateChannels", t.allocateChannels, e) &
      Find(library, "Mix_ReserveChannels", t.reserveChannels, e) &
      Find(library, "Mix_LoadWAV_RW", t.loadWav, e) & Find(library, "Mix_LoadMUS", t.loadMusic, e) &
      Find(library, "Mix_FreeChunk", t.freeChunk, e) &
      Find(library, "Mix_FreeMusic", t.freeMusic, e) &
      Find(library, "Mix_PlayChannelTimed", t.playChannel, e) &
      Find(library, "Mix_PlayMusic", t.playMusic, e) &
      Find(library, "Mix_HaltChannel", t.haltChannel, e) &
      Find(library, "Mix_HaltMusic", t.haltMusic, e) & Find(library, "Mix_Pause", t.pause, e) &
      Find(library, "Mix_PauseMusic", t.pauseMusic, e) & Find(library, "Mix_Resume", t.resume, e) &
      Find(library, "Mix_ResumeMusic", t.resumeMusic, e) &
      Find(library, "Mix_Playing", t.playing, e) &
      Find(library, "Mix_PlayingMusic", t.playingMusic, e) &
      Find(library, "Mix_GetChunk", t.getChunk, e) & Find(library, "Mix_Volume", t.volume, e) &
      Find(library, "Mix_VolumeMusic", t.volumeMusic, e);
  return l;
}

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string& error) {
  // A failed load is kept as well: later calls return null with the same reason and do not try
  // again.
  static const Loaded loaded = Load();  // the library stays until the process ends
  error = loaded.error;
  return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace cardorin
