// The browser's SDL_mixer, linked into the page (see MixerLibrary.h).
#include "MixerLibrary.h"

namespace cardorin {

const MixerLibrary* LoadMixerLibrary(std::string& error) {
  // The initializers are matched to MixerLibrary's fields by position, so both orders must change
  // together: Mix_Pause and Mix_Resume share one signature, and swapping them would still compile.
  static const MixerLibrary linked{Mix_OpenAudio,       Mix_CloseAudio,  Mix_AllocateChannels,
                                   Mix_ReserveChannels, Mix_LoadWAV_RW,  Mix_LoadMUS,
                                   Mix_FreeChunk,       Mix_FreeMusic,   Mix_PlayChannelTimed,
                                   Mix_PlayMusic,       Mix_HaltChannel, Mix_HaltMusic,
                                   Mix_Pause,           Mix_PauseMusic,  Mix_Resume,
                                   Mix_ResumeMusic,     Mix_Playing,     Mix_PlayingMusic,
                                   Mix_GetChunk,        Mix_Volume,      Mix_VolumeMusic};
  // Linked functions cannot be absent, so a message left in the caller's string is wiped.
  error.clear();
  return &linked;
}

}  // namespace cardorin
