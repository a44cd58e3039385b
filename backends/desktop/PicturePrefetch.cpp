#include "PicturePrefetch.h"

#include <SDL_image.h>

#include <algorithm>

namespace cardorin {

PicturePrefetch::~PicturePrefetch() {
  Wait();
  for (SDL_Surface* p : pictures_)
    if (p) SDL_FreeSurface(p);
}

void PicturePrefetch::Start(std::vector<std::string> files) {
  if (!files_.empty() || files.empty()) return;
  files_ = std::move(files);
  pictures_.assign(files_.size(), nullptr);
  for (size_t i = 0; i < files_.size(); ++i) index_.emplace(files_[i], i);
  const size_t count =
      std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), files_.size()});
  // Each thread decodes every count-th file into its own slots.
  for (size_t t = 0; t < count; ++t)
    threads_.emplace_back([this, t, count] {
      for (size_t i = t; i < files_.size(); i += count) pictures_[i] = IMG_Load(files_[i].c_str());
      SDL_TLSCleanup();  // what SDL kept for this thread (the text of a decoding error)
    });
}

void PicturePrefetch::Wait() {
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

SDL_Surface* PicturePrefetch::Take(const std::string& file) {
  const auto it = index_.find(file);
  if (it == index_.end()) return nullptr;
  Wait();
  SDL_Surface* picture = pictures_[it->second];
  pictures_[it->second] = nullptr;
  index_.erase(it);
  return picture;
}

}  // namespace cardorin
