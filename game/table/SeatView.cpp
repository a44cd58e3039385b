/*
 * Shows one player hand's score, stake and result as a small tree of nodes under the seat.
 * InitSeat builds it and must come first; Follow then brings it up to date from the model during
 * play, and ShowResult and ClearResult close the round. The chip heap and the bet label hang from
 * the bet frame, so they move and vanish with it. resultAnimating_ doubles as the sign that a
 * result badge exists, which keeps Follow and ShowResult from putting up two.
 */
#include "SeatView.h"

#include <string>

#include "ChipScatter.h"
#include "GameController.h"
#include "Seat.h"
#include "SeatColors.h"
#include "SparkBurst.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {
namespace {

// Being squared, it stands for a distance of about 0.00001.
constexpr float kArrived = 9.9999994e-11f;  // squared distance that counts as the same place
constexpr float kChipScale = 0.7f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};

// The score badge: grey while the hand is played, then the colour of how it ended.
constexpr Color kBadgeWaiting{0.75f, 0.75f, 0.75f, 0.75f};
constexpr Color kBadgeBlackjack{0, 0, 1, 0.6f};
constexpr Color kBadgeTwentyOne{0, 1, 0, 0.6f};
constexpr Color kBadgeBust{1, 0, 0, 0.6f};
constexpr Color kBadgeStood{1, 1, 1, 0.6f};

Color EndedBadge(const Hand& hand) {
  // Tested before the score of 21, which a blackjack also has and which would turn the badge
  // green.
  if (hand.Result() == ResultType::BLACKJACK) return kBadgeBlackjack;
  if (hand.Result() == ResultType::BUST) return kBadgeBust;
  if (hand.Score() == 21) return kBadgeTwentyOne;
  // A doubled hand ends on its one card without a word from the player.
  return hand.Doubled() ? kBadgeWaiting : kBadgeStood;
}

Node* Attach(Node* child, Node* parent, Vec3 position) {
  child->SetParent(parent);
  // Set after the parent, because the position is relative to it.
  child->localPosition = position;
  return child;
}

}  // namespace

void SeatView::InitSeat(const std::string& score, int64_t bet, float screenHeight,
                        AudioCallback audio) {
  bet_ = bet;
  house_ = screenHeight;
  frame_ = node()->image();
  audio_ = std::move(audio);

  Node* scoreFrame = Attach(GameController::CreateImage("Score", "Images/common/score_bg", {0, 0},
                                                        kBadgeWaiting, ImageType::Sliced),
                            node(), {0, 110, 0});
  scoreFrame->localScale = {0, 0, 0};  // hidden until it pops up
  scoreFrame_ = scoreFrame->image();
  scoreAnimating_ = scoreFrame->AddComponent<Tween>();

  Node* scoreLabel =
      Attach(GameController::CreateLabel("Score Label", GameController::kFontBold, score, 30,
                                         kWhite, {100, 50}, TextAnchor::MiddleCenter, 1),
             scoreFrame, {-3, 8, 0});
  GameController::AddOutline(scoreLabel, Color{0, 0, 0, 0.5f});
  scoreLabel_ = scoreLabel->text();

  Node* betFrame = Attach(GameController::CreateImage("Bet", "Images/common/coin_bg", {190, 50},
                                                      kClear, ImageType::Sliced),
                          node(), {0, -120, 0});
  betFrame_ = betFrame->image();

  Node* betLabel =
      Attach(GameController::CreateLabel("Bet Label", GameController::kFontRegular,
                                         GameController::ToCashString(bet, 2), 30, kWhite,
                                         {190, 50}, TextAnchor::MiddleCenter, 1),
             betFrame, {0, 0, 0});
  betLabel_ = betLabel->text();

  chipBoard_ = Attach(GameController::CreateImage("Chips", "Images/common/bet_bg", {70, 70}, kClear,
                                                  ImageType::Sliced),
                      betFrame, {0, -50, 0});
  // Comes last because the chips are hung on chipBoard_; without the board MakeChips does nothing.
  MakeChips(bet, 20, std::to_string(bet));
}

void SeatView::Follow(const Seat& seat, bool lit, bool atOnce) {
  // Each rise in landed cards pops the badge again; a redraw with the same count leaves its size
  // alone.
  if (seat.landed > landed_) {
    if (Tween* badge = scoreAnimating_.get()) {
      if (atOnce)
        badge->node()->localScale = {1, 1, 1};
      else
        badge->Popup(0, 1, 1.2f);
    }
  }
  landed_ = seat.landed;
  SetScore(seat.score);
  SetScoreFrameColor(seat.over ? EndedBadge(seat.hand) : kBadgeWaiting);
  SetFrameColor(lit ? kSeatLit : kSeatDim);
  // AddBet raises bet_ by the difference, so a double from 500 to 1000 adds 500 once and the next
  // redraw adds nothing.
  if (seat.hand.Bet() > bet_) AddBet(seat.hand.Bet() - bet_);
  const ResultType result = seat.hand.Result();
  // Only these two results are shown from here; the others wait for ShowResult.
  if (!resultAnimating_ && (result == ResultType::BUST || result == ResultType::BLACKJACK))
    ShowResultBadge(result);
}

void SeatView::SetScore(const std::string& score) {
  if (Text* t = scoreLabel_.get()) t->text = score;
}

// Gives an empty string once the label is gone.
std::string SeatView::Score() const {
  const Text* t = scoreLabel_.get();
  return t ? t->text : std::string();
}

Color SeatView::ScoreFrameColor() const {
  const Image* i = scoreFrame_.get();
  return i ? i->color : Color{};
}

Color SeatView::FrameColor() const {
  const Image* i = frame_.get();
  return i ? i->color : Color{};
}

void SeatView::SetScoreFrameColor(Color color) {
  if (Image* i = scoreFrame_.get()) i->color = color;
}

void SeatView::SetFrameColor(Color color) {
  if (Image* i = frame_.get()) i->color = color;
}

void SeatView::AddBet(int64_t bet) {
  bet_ += bet;
  if (Text* t = betLabel_.get()) t->text = GameController::ToCashString(bet_, 2);
  // The first heap stays as it lies; the added chips are scattered with a radius of 35 instead of
  // 20.
  MakeChips(bet, 35, std::to_string(bet));
}

void SeatView::WinChip(int64_t /*win*/) {
  if (Node* chips = chipBoard_.get())
    chips->AddComponent<Tween>()->MoveTo(0.3f, {0, 0.5f * house_, 0}, 0);
}

void SeatView::SetPosition(Vec3 position) {
  // A seat already in place returns here, with its badge and stake left where they are.
  if ((node()->localPosition - position).SqrMagnitude() < kArrived) return;
  node()->localPosition = position;
  if (position.x == 0 || position.y == 0) return;
  // A split seat off the middle row: score on top, stake below, chips to the inner side.
  ScorePosition({0, 110, 0});
  BetPosition({0, -110, 0});
  // A seat at x = -200 gets its chips at 90, one at x = 200 at -90.
  if (Node* chips = chipBoard_.get())
    chips->localPosition = {position.x < 0 ? 90.0f : -90.0f, 0, 0};
}

Vec3 SeatView::ScorePosition() const {
  Image* i = scoreFrame_.get();
  return i ? i->node()->localPosition : Vec3{};
}

void SeatView::ScorePosition(Vec3 position) {
  if (Image* i = scoreFrame_.get()) i->node()->localPosition = position;
}

Vec3 SeatView::BetPosition() const {
  Image* i = betFrame_.get();
  return i ? i->node()->localPosition : Vec3{};
}

void SeatView::BetPosition(Vec3 position) {
  if (Image* i = betFrame_.get()) i->node()->localPosition = position;
}

// ---- Chips ----

Node* SeatView::MakeChip(int denomination, const std::string& name) {
  Node* chip = GameController::CreateImage(name, "Images/chips/" + std::to_string(denomination),
                                           {0, 0}, ImageType::Sliced);
  // The callers check chipBoard_ first, as the parent is passed on unchecked here.
  chip->SetParent(chipBoard_.get());
  chip->localScale = {kChipScale, kChipScale, kChipScale};
  return chip;
}

void SeatView::MakeChips(int64_t amount, float radius, const std::string& name) {
  if (!chipBoard_) return;
  for (int d : ChipsFor(amount)) MakeChip(d, name)->localPosition = ScatterPoint(radius);
}

// The winnings fly in from the house, one chip per denomination step, each with a chip sound.
void SeatView::MakeWinChips(int64_t win) {
  if (!chipBoard_) return;
  for (int d : ChipsFor(win)) {
    Node* chip = MakeChip(d, std::to_string(d));
    // Starts house_ units above the heap's centre, in the heap's own coordinates.
    chip->localPosition = {0, house_, 0};
    chip->AddComponent<Tween>()->MoveTo(0.5f, ScatterPoint(35), 0);
    if (audio_) {
      const int pick = GetPlatform().random().Range(0, 3);
      // The delay equals the 0.5 s flight, so the sound comes as the chip lands.
      PlayAudio(ChipEffect(pick), 0.5f);
    }
  }
}

// ---- Results ----

void SeatView::PlayAudio(Effect effect, float delay) const {
  if (audio_) audio_(effect, delay);
}

void SeatView::ShowResultBadge(ResultType result) {
  Node* badge =
      Attach(GameController::CreateImage("Result", "Images/common/t_" + ResultTypeLower(result),
                                         {0, 0}, ImageType::Sliced),
             node(), {0, 0, 0});
  // A result without a badge picture (NONE) shows nothing rather than a bare rectangle.
  if (Image* img = badge->image(); img && !img->sprite) img->color.a = 0;
  resultAnimating_ = badge->AddComponent<Tween>();
  resultAnimating_->Popup(0, 1, 1.2f);
  switch (result) {
    case ResultType::WIN:
      PlayAudio(Effect::Win, 0);
      break;
    case ResultType::BLACKJACK:
      PlayAudio(Effect::Blackjack, 0);
      SparkBurst::Instantiate(badge);
      break;
    case ResultType::BUST:
    case ResultType::LOSE:
    case ResultType::PUSH:
      PlayAudio(Effect::Lose, 0);
      break;
    case ResultType::NONE:
      break;
  }
}

void SeatView::ShowResultFirst(ResultType result) {
  ShowResultBadge(result);
}

// Hangs the win on the bet label, whose text SendChips has just cleared, so the "+" amount appears
// in its place. It rises 20 units in 1 s but has faded out after 0.75 s. Returns null when the bet
// label is gone.
Node* SeatView::MakeWinLabel(int64_t win) {
  Text* betLabel = betLabel_.get();
  if (!betLabel) return nullptr;
  Node* earn = Attach(GameController::CreateLabel("Earn", GameController::kFontBold,
                                                  "+" + GameController::ToCashString(win, 2), 30,
                                                  kWhite, {190, 50}, TextAnchor::MiddleCenter, 1),
                      betLabel->node(), {0, 0, 0});
  earn->AddComponent<Tween>()->MoveBy(1, {0, 20, 0}, 0)->FadeOut(0.75f, TweenTarget::Text, 0);
  return earn;
}

// `target` is relative to the bet frame, the heap's parent. The stake's text goes at once, while
// the chips take `duration` to leave.
void SeatView::SendChips(Vec3 target, float duration) {
  if (Node* chips = chipBoard_.get()) chips->AddComponent<Tween>()->MoveTo(duration, target, 0);
  if (Text* t = betLabel_.get()) t->text.clear();
}

// The seat can be destroyed during a wait, so `self` is tested before members are used again;
// after the last wait of each case nothing of the seat is touched. The waits cover the tweens: a
// win takes 0.2 + 1 + 0.5 = 1.7 s, a loss 0.9 s and a push 0.7 s, each with one more frame.
Task SeatView::ShowResult(ResultType result) {
  Ref<SeatView> self(this);
  // A bust or blackjack already shown during play keeps its badge, and its sound is not played
  // again.
  if (!resultAnimating_) ShowResultBadge(result);
  co_await Seconds(0.2f);
  if (!self) co_return;
  if (Node* chips = chipBoard_.get()) chips->SetAsLastSibling();  // over the bet label
  switch (result) {
    case ResultType::BUST:
    case ResultType::LOSE:
      SendChips({0, house_, 0}, 0.7f);
      co_await Seconds(0.7f);
      break;
    case ResultType::PUSH:
      SendChips({0, -0.5f * house_, 0}, 0.5f);
      co_await Seconds(0.5f);
      break;
    case ResultType::WIN:
    case ResultType::BLACKJACK: {
      // Multiplying before dividing keeps the half: a blackjack on 500 wins 750, and one on 5 wins
      // 7, rounded down.
      const int64_t win = result == ResultType::WIN ? bet_ : bet_ * 3 / 2;
      MakeWinChips(win);
      // Longer than the 0.5 s flight, so the winnings rest on the heap before everything leaves.
      co_await Seconds(1);
      if (!self) co_return;
      // Stake and winnings go down to the player together.
      SendChips({0, -0.5f * house_, 0}, 0.5f);
      MakeWinLabel(win);
      co_await Seconds(0.5f);
      break;
    }
    case ResultType::NONE:
      break;
  }
  co_await NextFrame();
}

// Fades the result badge over 0.5 s and destroys it after the same delay, so the fade can run to
// its end. The bet frame goes without a fade and takes the heap, the bet label and any win label
// with it; the score badge is left alone.
void SeatView::ClearResult() {
  if (Tween* result = resultAnimating_.get()) {
    result->FadeOut(0.5f, TweenTarget::Image, 0);
    Destroy(result->node(), 0.5f);
  }
  if (Image* bet = betFrame_.get()) Destroy(bet->node());
}

}  // namespace cardorin
