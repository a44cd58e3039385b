/*
 * Writes sounds down instead of making them: players append to one shared record, and Played
 * merges in the delayed sounds whose time has come. Nothing runs in the background, so time counts
 * only when a method asks now_ for it. Each player holds its delayed sound by index into pending,
 * which is why a used slot is blanked and never erased.
 */
#include "HeadlessAudio.h"

#include <algorithm>

namespace cardorin {

class HeadlessPlayer : public AudioPlayer {
 public:
  explicit HeadlessPlayer(HeadlessAudio* owner) : owner_(owner), shared_(owner->shared_) {}
  ~HeadlessPlayer() override { CancelPending(); }

  void Play() override {
    if (!clip) return;
    CancelPending();
    playing_ = true;
    started_ = Now();
    shared_->played.push_back({started_, clip->path, loop ? "music" : "play"});
  }
  void PlayDelayed(float delay) override {
    if (!clip) return;
    CancelPending();
    // The player's own voice holds one sound: a later delayed clip replaces one not yet started.
    pendingIndex_ = shared_->pending.size();
    shared_->pending.push_back({Now() + std::max(0.0f, delay), clip->path, "delayed"});
    playing_ = true;
    started_ = Now() + delay;
  }
  void PlayOneShot(const std::shared_ptr<Sound>& sound) override {
    if (sound) shared_->played.push_back({Now(), sound->path, "oneshot"});
  }
  void Stop() override {
    CancelPending();
    playing_ = false;
  }
  // A delayed clip counts as playing from the call on: with a delay of 2 s and a length of 3 s
  // this is true for 5 s.
  bool IsPlaying() const override {
    if (!playing_ || !clip) return false;
    return loop || Now() < started_ + clip->length;
  }

 private:
  double Now() const { return owner_->now_ ? owner_->now_() : 0; }
  void CancelPending() {
    if (pendingIndex_ == kNone) return;
    auto& p = shared_->pending[pendingIndex_];
    // A sound due at 4 s and cancelled at 5 s moves to played, while one cancelled at 3 s is
    // dropped.
    if (p.time <= Now()) shared_->played.push_back(p);  // it already sounded
    // The empty clip marks the slot as done, so Played does not list the sound a second time.
    p.clip.clear();
    pendingIndex_ = kNone;
  }
  static constexpr size_t kNone = static_cast<size_t>(-1);
  HeadlessAudio* owner_;
  std::shared_ptr<HeadlessAudio::Shared> shared_;
  size_t pendingIndex_ = kNone;
  bool playing_ = false;
  double started_ = 0;
};

std::unique_ptr<AudioPlayer> HeadlessAudio::CreatePlayer() {
  return std::make_unique<HeadlessPlayer>(this);
}

std::vector<PlayedSound> HeadlessAudio::Played() const {
  std::vector<PlayedSound> out = shared_->played;
  const double now = now_ ? now_() : 0;
  for (const auto& p : shared_->pending)
    if (!p.clip.empty() && p.time <= now) out.push_back(p);
  // Delayed sounds were appended last and have to be sorted in by time; the stable sort keeps
  // sounds of the same moment in the order they were recorded.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return out;
}

}  // namespace cardorin
