/*
 * Drives one card by two means: tweens carry it into the hand, and a timer stepped by Update runs
 * the flip and the check. Both effects start by zeroing the same timer_ and raising a flag, and
 * Update gives the flip precedence when both flags are up. Init has to come first, since it builds
 * the pictures and the tween the others work on. Face and back are separate images, so showing the
 * face means switching one on and the other off.
 */
#include "Card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "GameController.h"
#include "cardorin/Node.h"
#include "cardorin/Resources.h"

namespace cardorin {
namespace {

// Over the 0.25 s of each half this makes 100 units.
constexpr float kFlipSlide = 400;  // units per second, left in the first half, right after
constexpr float kCardScale = 1.1f;

// "Images/cards/01_1" for the ace of suit 1.
std::string FacePath(int32_t rank, int32_t suit) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "Images/cards/%02d_%d", static_cast<int>(rank),
                static_cast<int>(suit));
  return buf;
}

Ref<Image> AddPicture(Node* card, const std::string& name, const std::string& file) {
  Node* n = GameController::CreateImage(name, file, {0, 0}, ImageType::Sliced);
  n->SetParent(card);
  n->localPosition = {0, 0, 0};
  n->localScale = {kCardScale, kCardScale, kCardScale};
  return n->image();
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Card* Card::Init(int32_t face) {
  // The code 312 splits into suit 3 and rank 12, whose picture is "Images/cards/12_3".
  rank_ = face % 100;
  suit_ = face / 100;
  isOpen = false;
  isDealt = false;
  front_ = AddPicture(node(), "Front", FacePath(rank_, suit_));
  rare_ = AddPicture(node(), "Rare", "Images/cards/back");
  animating_ = node()->AddComponent<Tween>();
  return this;
}

void Card::PreparePictures(Resources& resources) {
  resources.Prepare("Images/cards/back");
  for (int32_t suit = 1; suit <= 4; ++suit)
    for (int32_t rank = 1; rank <= 13; ++rank) resources.Prepare(FacePath(rank, suit));
}

Vec3 Card::getPosition() const {
  return node()->localPosition;
}

void Card::ShowFace() {
  if (Image* f = front_.get()) f->node()->SetActive(true);
  if (Image* r = rare_.get()) r->node()->SetActive(false);
}

void Card::Deal(int32_t index, bool open) {
  if (open) ShowFace();
  if (Tween* a = animating_.get()) {
    a->MoveTo(0.4f, {index * 0.5f * 30, 0, 0}, 0);
    // fmod keeps the sign, so -90 becomes 270 and the turn is 90; a card already upright gets a
    // full 360.
    float angle = std::fmod(node()->rotation, 360.0f);
    if (angle < 0) angle += 360;
    a->RotateBy(0.4f, 360 - angle, 0);
  }
  // Raised as the slide starts, 0.4 s before the card arrives.
  isDealt = true;
}

void Card::Lay(Vec3 position, bool open) {
  if (open) ShowFace();
  node()->localPosition = position;
  node()->rotation = 0;
  if (Tween* a = animating_.get()) a->MoveTo(0.4f, position, 0);  // replaces any slide
  isDealt = true;
}

void Card::Flip() {
  if (isFlipping) return;
  timer_ = 0;
  isFlipping = true;
}

void Card::Check() {
  if (isChecking) return;
  timer_ = 0;
  isChecking = true;
}

void Card::Update(float dt) {
  if (isFlipping)
    FlipStep(dt);
  else if (isChecking)
    CheckStep(dt);
}

// Four quarters of 0.125 s: slide left, close (the face turns up at the middle), open, slide
// back. The middle two stop the timer exactly at their ends.
void Card::FlipStep(float dt) {
  Node* n = node();
  const float t = timer_;
  if (t < 0.125f) {
    timer_ = t + dt;
    n->localPosition.x -= kFlipSlide * dt;
  } else if (t < 0.25f) {
    // std::min hands back 0.25f itself when the step reaches the end, so the equality test below
    // holds on the frame that closes the card. Halfway, at t2 = 0.1875, the width is 0.5.
    const float t2 = std::min(t + dt, 0.25f);
    timer_ = t2;
    n->localPosition.x -= kFlipSlide * (t2 - t);
    n->localScale = {1 - Clamp01((t2 - 0.125f) * 8), 1, 1};
    if (t2 == 0.25f) ShowFace();
  } else if (t < 0.375f) {
    const float t2 = std::min(t + dt, 0.375f);
    timer_ = t2;
    n->localPosition.x += kFlipSlide * (t2 - t);
    n->localScale = {Clamp01((t2 - 0.25f) * 8), 1, 1};
  } else if (t < 0.5f) {
    timer_ = t + dt;
    n->localPosition.x += kFlipSlide * dt;
  } else {
    isFlipping = false;
  }
}

// A squeeze to half width over 0.25 s and back over the next 0.25 s.
void Card::CheckStep(float dt) {
  Node* n = node();
  const float t = timer_;
  if (t < 0.25f) {
    timer_ = t + dt;
    // At 0.125 s the width is 0.75; the clamp holds it at 0.5 when a long frame overshoots.
    n->localScale = {1 - 0.5f * Clamp01(timer_ * 4), 1, 1};
  } else if (t < 0.5f) {
    timer_ = t + dt;
    n->localScale = {0.5f + 0.5f * Clamp01((timer_ - 0.25f) * 4), 1, 1};
  } else {
    // A long frame can jump from the first half straight to here, so the full width is set
    // outright.
    n->localScale = {1, 1, 1};
    isChecking = false;
  }
}

}  // namespace cardorin
