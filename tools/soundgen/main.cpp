// Synthesises every sound of the game into one folder: the short effects as Sounds/NAME.wav,
// the music loop and any sound over a second as Sounds/NAME.ogg (Ogg Vorbis), so the music
// streams from a small file.
//   cardorin_soundgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Clips.h"
#include "Music.h"
#include "Ogg.h"
#include "Wav.h"

namespace {

constexpr double kLongSeconds = 1.0;

// Writes `name` in the form its length calls for and removes the other form, which the game
// would otherwise still find first.
bool WriteSound(const std::filesystem::path& dir, const std::string& name,
                const soundgen::Buffer& samples, int channels) {
  const bool isLong = samples.size() > soundgen::Samples(kLongSeconds) * channels;
  const std::filesystem::path wav = dir / (name + ".wav"), ogg = dir / (name + ".ogg");
  const bool written = isLong ? soundgen::WriteOggVorbis(ogg, samples, channels)
                              : soundgen::WriteWav(wav, samples, channels);
  std::error_code ignored;
  if (written) std::filesystem::remove(isLong ? wav : ogg, ignored);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  struct Clip {
    const char* name;
    soundgen::Buffer (*make)();
  };
  const Clip clips[] = {
      {"click", soundgen::Click},
      {"coin", soundgen::Coin},
      {"chip1", [] { return soundgen::Chips(1); }},
      {"chip2", [] { return soundgen::Chips(2); }},
      {"chip3", [] { return soundgen::Chips(3); }},
      {"flip", soundgen::Flip},
      {"win", soundgen::Win},
      {"lose", soundgen::Lose},
      {"blackjack", soundgen::Blackjack},
  };
  for (const Clip& c : clips) {
    if (!WriteSound(dir, c.name, c.make(), 1)) {
      std::fprintf(stderr, "soundgen: cannot write %s under %s\n", c.name, argv[1]);
      return 1;
    }
  }
  if (!WriteSound(dir, "bgm_1", soundgen::Music(), 2)) {
    std::fprintf(stderr, "soundgen: cannot write bgm_1 under %s\n", argv[1]);
    return 1;
  }
  std::printf("soundgen: %zu sounds\n", std::size(clips) + 1);
  return 0;
}
