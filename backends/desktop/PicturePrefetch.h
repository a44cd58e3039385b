#pragma once
// Pictures decoded ahead, on a few threads of their own: the window's start decodes those of
// the first frame while the window opens, so the first frame only hands them to the renderer.
// Decoding needs no renderer; making textures of them does, on the renderer's thread (Take).
#include <SDL.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace cardorin {

class PicturePrefetch {
 public:
  PicturePrefetch() = default;
  ~PicturePrefetch();  // waits for the decoding, frees what was never taken
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Starts decoding `files` (PNG files, by path); once only.
  void Start(std::vector<std::string> files);
  // The decoded picture of `file`, which the caller frees; null when it was not asked for or
  // could not be decoded (the caller then loads it as usual). The first call waits for all.
  SDL_Surface* Take(const std::string& file);

 private:
  void Wait();

  std::vector<std::string> files_;
  std::vector<SDL_Surface*> pictures_;  // by the index of its file
  std::vector<std::thread> threads_;
  std::map<std::string, size_t> index_;
};

}  // namespace cardorin
