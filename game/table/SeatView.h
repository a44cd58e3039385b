#pragma once
// The seat of one player hand: the score badge above the cards, the stake as a cash label with a
// small heap of chips below them, and at the end of the round the result badge with its sound,
// the chips going to the house or coming back with the winnings, and a rising "+" win label.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GameSounds.h"
#include "ResultType.h"
#include "cardorin/Component.h"
#include "cardorin/Image.h"
#include "cardorin/Math.h"
#include "cardorin/Object.h"
#include "cardorin/Resources.h"
#include "cardorin/Sequence.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

namespace cardorin {

class Node;
struct Seat;

class SeatView : public Component {
 public:
  // Plays a sound for this seat: the effect and a delay in seconds.
  using AudioCallback = std::function<void(Effect effect, float delay)>;

  // Builds the score badge (hidden at scale 0), the bet label and the chip heap of `bet`. The
  // house, where lost chips go and winnings come from, is the screen's height above the seat.
  void InitSeat(const std::string& score, int64_t bet, float screenHeight, AudioCallback audio);
  // Shows what the round has reached for its seat: the score (the badge pops up as more cards
  // land, or is there at once for a table put back), the badge's colour for how the hand ended,
  // the seat lit while its hand is played among several, a doubled stake, and a bust or a
  // blackjack at once.
  void Follow(const Seat& seat, bool lit, bool atOnce);
  void SetScore(const std::string& score);
  void SetScoreFrameColor(Color color);
  void SetFrameColor(Color color);
  // Adds to the stake (a double): new label text and a heap for the added amount only.
  void AddBet(int64_t bet);
  // Sends the chips node up by half the screen height.
  void WinChip(int64_t win);
  // Moves the seat; a position off both axes also lays the badge and stake out for split hands.
  void SetPosition(Vec3 position);
  // Shows the result badge at once (a bust or a blackjack during play).
  void ShowResultFirst(ResultType result);
  // The end-of-round sequence: badge, chips to the house or back with the winnings, win label.
  Task ShowResult(ResultType result);
  // Fades the badge away and removes the stake, its chips and any win label.
  void ClearResult();

  Tween* ScoreAnimating() const { return scoreAnimating_.get(); }
  // What the seat shows now, so that a table put back can show it again.
  std::string Score() const;
  Color ScoreFrameColor() const;
  Color FrameColor() const;
  Vec3 ScorePosition() const;
  void ScorePosition(Vec3 position);
  Vec3 BetPosition() const;
  void BetPosition(Vec3 position);
  int64_t bet() const { return bet_; }

 private:
  void MakeChips(int64_t amount, float radius, const std::string& name);
  void MakeWinChips(int64_t win);
  Node* MakeChip(int denomination, const std::string& name);
  void SendChips(Vec3 target, float duration);
  void ShowResultBadge(ResultType result);
  void PlayAudio(Effect effect, float delay) const;
  Node* MakeWinLabel(int64_t win);

  Ref<Tween> scoreAnimating_;
  Ref<Tween> resultAnimating_;
  Ref<Image> scoreFrame_;
  Ref<Image> betFrame_;
  Ref<Text> scoreLabel_;
  Ref<Text> betLabel_;
  Ref<Image> frame_;
  Ref<Node> chipBoard_;
  int64_t bet_ = 0;
  float house_ = 0;
  size_t landed_ = 0;  // the seat's landed cards at the last Follow
  AudioCallback audio_;
};

}  // namespace cardorin
