#pragma once
// One playing card on the table: its suit and rank, its face ("Front") and back ("Rare")
// pictures, the deal from the shoe to its place in a hand, and two effects of its own, the flip
// (turns the face up) and the check (a short horizontal squeeze). It plays no sound itself.
#include <cstdint>

#include "cardorin/Component.h"
#include "cardorin/Image.h"
#include "cardorin/Math.h"
#include "cardorin/Object.h"
#include "cardorin/Tween.h"

namespace cardorin {

class Resources;

class Card : public Component {
 public:
  // Reads the card code (suit x 100 + rank), builds the face and the back over it, and attaches
  // the card's Tween.
  Card* Init(int32_t face);
  // Names the back and every face to `resources` as pictures a round will show.
  static void PreparePictures(Resources& resources);
  Vec3 getPosition() const;
  // Slides to x = 15 x index over 0.4 s while spinning upright; `open` shows the face at once.
  void Deal(int32_t index, bool open);
  // Puts the card where a deal would have left it, at once: upright at `position`, dealt, with its
  // face shown when `open` (a table put back as it stood).
  void Lay(Vec3 position, bool open);
  void Flip();
  void Check();

  void Update(float dt) override;
  double NextChangeIn() const override { return isFlipping || isChecking ? 0 : kNothingDue; }

  bool open() const { return isOpen; }
  int32_t type() const { return suit_ * 100 + rank_; }
  Tween* animating() const { return animating_.get(); }
  bool dealt() const { return isDealt; }
  void dealt(bool value) { isDealt = value; }
  bool flipping() const { return isFlipping; }
  bool checking() const { return isChecking; }

  float timer_ = 0;  // seconds into the running flip or check

 private:
  void FlipStep(float dt);
  void CheckStep(float dt);
  void ShowFace();

  Ref<Image> front_;
  Ref<Image> rare_;
  Ref<Tween> animating_;
  bool isOpen = false;
  bool isDealt = false;
  int32_t suit_ = 0;
  int32_t rank_ = 0;
  bool isFlipping = false;
  bool isChecking = false;
};

}  // namespace cardorin
