// Synthesises every sound of the game into one folder, as Sounds/NAME.wav.
//   cardorin_soundgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "Clips.h"
#include "Music.h"
#include "Wav.h"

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
    if (!soundgen::WriteWav(dir / (std::string(c.name) + ".wav"), c.make(), 1)) {
      std::fprintf(stderr, "soundgen: cannot write %s under %s\n", c.name, argv[1]);
      return 1;
    }
  }
  if (!soundgen::WriteWav(dir / "bgm_1.wav", soundgen::Music(), 2)) {
    std::fprintf(stderr, "soundgen: cannot write bgm_1 under %s\n", argv[1]);
    return 1;
  }
  std::printf("soundgen: %zu sounds\n", std::size(clips) + 1);
  return 0;
}
