#pragma once
// Audio with no sound card: records what is played, when, and how.
#include <functional>
#include <memory>
#include <vector>

#include "cardorin/Audio.h"

namespace cardorin {

class HeadlessAudio : public Audio {
 public:
  // `now` gives the scene time in seconds.
  explicit HeadlessAudio(std::function<double()> now) : now_(std::move(now)) {}
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  std::vector<PlayedSound> Played() const override;
  void Pause(bool paused) override { paused_ = paused; }
  void SetClock(std::function<double()> now) { now_ = std::move(now); }

 private:
  friend class HeadlessPlayer;
  struct Shared {
    std::vector<PlayedSound> played;
    std::vector<PlayedSound> pending;  // delayed clips not yet sounding, one per player
  };
  std::function<double()> now_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  bool paused_ = false;
};

}  // namespace cardorin
