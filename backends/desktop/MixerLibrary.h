#pragma once
// The SDL_mixer functions the sound uses, reached through one table. On a desktop the library is
// loaded when the sound device opens, after the first frame, so a start loads neither it nor the
// decoders under it (FluidSynth, ModPlug, FLAC, ...); in a browser it is linked in. The build
// picks one of the two definitions of LoadMixerLibrary.
#include <SDL_mixer.h>

#include <string>

namespace cardorin {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_ReserveChannels) reserveChannels;
  decltype(&Mix_LoadWAV_RW) loadWav;
  decltype(&Mix_LoadMUS) loadMusic;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_PlayChannelTimed) playChannel;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_HaltMusic) haltMusic;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_PauseMusic) pauseMusic;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_ResumeMusic) resumeMusic;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_PlayingMusic) playingMusic;
  decltype(&Mix_GetChunk) getChunk;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_VolumeMusic) volumeMusic;
};

// The table, made once; null with the reason in `error` when the library cannot be had.
const MixerLibrary* LoadMixerLibrary(std::string& error);

}  // namespace cardorin
