// The tween component: each channel's rate, its exact landing, the starts through a wait, and
// the few places where channels meet (pop-up and scale-to, the shared fade fields, a graphic
// that goes away under a running channel).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TableScene.h"
#include "cardorin/Image.h"
#include "cardorin/Text.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

using testing::kFrame;
using testing::TableScene;

class TweenTest : public ::testing::Test {
 protected:
  Tween* NewTween(Node** out = nullptr) {
    Node* n = table.Child("Tweened");
    if (out) *out = n;
    return n->AddComponent<Tween>();
  }
  TableScene table;
};

TEST_F(TweenTest, PopupGrowsToItsPeakThenSettlesExactlyOnItsBase) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0, 1, 1.2f);
  EXPECT_EQ(a->PopupState(), 1) << "an undelayed pop-up starts at the call";

  float peak = 0;
  int frames = 0, settleFrames = 0;
  while (a->PopupState() != 0 && frames < 100) {
    const float before = n->localScale.x;
    table.Frame();
    ++frames;
    peak = std::max(peak, n->localScale.x);
    if (a->PopupState() == -1) ++settleFrames;
    if (a->PopupState() == 1) {
      EXPECT_NEAR(n->localScale.x - before, 4 * kFrame, 1e-5);
    }
  }
  EXPECT_EQ(peak, 1.2f) << "the grow leg lands exactly on the peak";
  EXPECT_EQ(n->localScale.x, 1.0f);
  EXPECT_EQ(n->localScale.y, 1.0f);
  EXPECT_EQ(n->localScale.z, 1.0f);
  EXPECT_GT(settleFrames, 0) << "a settle leg (state -1) between grow and rest";
  EXPECT_NEAR(frames * kFrame, 0.35f, 2 * kFrame);
}

TEST_F(TweenTest, PopupWithPeakBelowBaseGrowsToTheBaseAndStays) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0, 1, 0.5f);
  table.Seconds(1);
  EXPECT_EQ(a->PopupState(), 0);
  EXPECT_EQ(n->localScale.x, 1.0f);
}

TEST_F(TweenTest, DelayedPopupWaitsItsFrameCountedDelay) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0.1f, 0.7f, 1);
  table.Frames(5);
  EXPECT_EQ(n->localScale.x, 0) << "still waiting";
  table.Frames(2);  // the delay runs out on frame 6 and the first step is taken then
  EXPECT_GT(n->localScale.x, 0);
  EXPECT_EQ(a->PopupState(), 1);
}

TEST_F(TweenTest, DelayedScaleToStopsARunningPopupWhenItsDelayRunsOut) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0.5f, 0.5f, 0.5f};
  a->Popup(0, 1, 1.2f);
  a->ScaleTo(0.2f, 0, 0.05f);  // 2.5 per second, from the scale at the call
  table.Frames(2);
  EXPECT_EQ(a->PopupState(), 1);
  EXPECT_EQ(a->ScaleToState(), 0);
  table.Frame();  // 3 frames of 1/60 s cover the 0.05 s delay
  EXPECT_EQ(a->PopupState(), 0) << "stopped on the frame the delay ran out";
  EXPECT_EQ(a->ScaleToState(), 1);
  table.Seconds(0.5);
  EXPECT_EQ(n->localScale.x, 0.0f) << "scale-to alone, down to its target";
  EXPECT_EQ(a->ScaleToState(), 0);
}

TEST_F(TweenTest, DelayedScaleToStopsAPopLoop) {
  Node* n;
  Tween* a = NewTween(&n);
  a->PopLoop(2, 1, 1.2f, 0.9f, 0);
  table.Frames(3);
  ASSERT_NE(a->PopLoopState(), 0);
  a->ScaleTo(0.1f, 0.5f, 0.01f);
  table.Frame();
  EXPECT_EQ(a->PopLoopState(), 0);
  table.Seconds(0.3);
  EXPECT_EQ(n->localScale.x, 0.5f);
}

TEST_F(TweenTest, ImmediateScaleToRunsBesideThePopupUntilThePopupEndsOnItsOwn) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0, 1, 1.2f);
  a->ScaleTo(1, 2, 0);
  table.Frame();
  // Both sections stepped the scale: the pop-up by 4/s, then the scale-to by 2/s.
  EXPECT_NEAR(n->localScale.x, 6 * kFrame, 1e-5);
  EXPECT_EQ(a->PopupState(), 1);
  int bothFrames = 1;
  while (a->PopupState() != 0 && bothFrames < 200) {
    table.Frame();
    ++bothFrames;
  }
  EXPECT_GT(bothFrames, 5) << "the pop-up was not stopped by the immediate scale-to";
  EXPECT_EQ(a->ScaleToState(), 1);
  table.Seconds(2);
  EXPECT_EQ(n->localScale.x, 2.0f);
  EXPECT_EQ(a->ScaleToState(), 0);
}

TEST_F(TweenTest, MoveStartsThroughAWaitAndAMoveToItsOwnPositionEndsOnItsFirstStep) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localPosition = {10, 20, 0};
  a->MoveTo(0.5f, {10, 20, 0}, 0);
  EXPECT_EQ(a->MoveState(), 0) << "even with no delay the move starts on a later frame";
  table.Frame();
  EXPECT_EQ(a->MoveState(), 1);
  table.Frame();
  EXPECT_EQ(a->MoveState(), 0);
  EXPECT_EQ(n->localPosition, (Vec3{10, 20, 0}));
}

TEST_F(TweenTest, MoveByAdvancesAtItsSpeedAndLandsExactly) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localPosition = {5, 0, 0};
  a->MoveBy(1, {0, 20, 0}, 0);
  table.Frame();  // the wait ends
  for (int i = 1; i <= 30; ++i) {
    table.Frame();
    ASSERT_NEAR(n->localPosition.y, i * 20 * kFrame, 1e-3) << "frame " << i;
  }
  table.Seconds(0.6);
  EXPECT_EQ(n->localPosition, (Vec3{5, 20, 0}));
  EXPECT_EQ(a->MoveState(), 0);
}

TEST_F(TweenTest, MoveWorksOutItsSpeedAtTheCallNotWhenItsDelayEnds) {
  Node* n;
  Tween* a = NewTween(&n);
  a->MoveBy(1, {60, 0, 0}, 0.5f);  // 60 units per second, target (60, 0)
  n->localPosition = {30, 0, 0};   // moved by someone else meanwhile
  table.Seconds(0.5);
  EXPECT_EQ(a->MoveState(), 1);
  table.Frame();
  EXPECT_NEAR(n->localPosition.x, 31, 1e-4);
  table.Seconds(1);
  EXPECT_EQ(n->localPosition.x, 60);
}

TEST_F(TweenTest, FillIsClampedToTheImagesRange) {
  struct Case {
    float target, landed;
  };
  for (Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.25f, 0.25f}}) {
    Node* n;
    Tween* a = NewTween(&n);
    Image* img = n->AddComponent<Image>();
    img->fillAmount = 0.5f;
    a->FillTo(0.5f, c.target, 0);
    table.Seconds(0.6);
    EXPECT_EQ(img->fillAmount, c.landed) << "target " << c.target;
    EXPECT_EQ(a->FillToState(), 0);
  }
}

TEST_F(TweenTest, FillWithoutAnImageDoesNothing) {
  Node* n;
  Tween* a = NewTween(&n);
  a->FillTo(0.5f, 1, 0);
  EXPECT_EQ(a->FillToState(), 0);
}

TEST_F(TweenTest, FadeOutOfAnyTypeButImageFadesTheText) {
  struct Case {
    std::string type;
    bool fades;
  };
  for (const Case& c :
       {Case{"Text", true}, Case{"Label", true}, Case{"", true}, Case{"Image", false}}) {
    Node* n;
    Tween* a = NewTween(&n);
    Text* t = n->AddComponent<Text>();
    t->color = {0.2f, 0.4f, 0.6f, 0.8f};
    t->enabled = false;
    a->FadeOut(0.4f, c.type, 0);
    table.Frame();
    if (c.fades) {
      EXPECT_NEAR(t->color.a, 0.8f - 2 * kFrame, 1e-5) << c.type;
      EXPECT_TRUE(t->enabled) << "the faded graphic is switched on";
      table.Seconds(0.5);
      EXPECT_EQ(t->color.a, 0) << c.type;
      EXPECT_EQ(t->color.r, 0.2f) << "only alpha changes";
      EXPECT_EQ(a->FadeOutState(), 0);
      EXPECT_TRUE(n->activeSelf()) << "a fade leaves the node in place";
    } else {
      EXPECT_EQ(t->color.a, 0.8f) << "no image to fade";
      EXPECT_EQ(a->FadeOutState(), 0);
    }
  }
}

TEST_F(TweenTest, FadeOutOfAnAlphaAlreadyZeroEndsOnItsFirstStep) {
  Node* n;
  Tween* a = NewTween(&n);
  n->AddComponent<Image>()->color.a = 0;
  a->FadeOut(1, "Image", 0);
  EXPECT_EQ(a->FadeOutState(), 1);
  table.Frame();
  EXPECT_EQ(a->FadeOutState(), 0);
}

TEST_F(TweenTest, FadeToReachesItsAlphaFromEitherSide) {
  for (float from : {0.0f, 1.0f}) {
    Node* n;
    Tween* a = NewTween(&n);
    Image* img = n->AddComponent<Image>();
    img->color.a = from;
    a->FadeTo(0.5f, 0.5f, "Image", 0.1f);
    table.Frames(3);
    EXPECT_EQ(img->color.a, from) << "delayed";
    table.Seconds(0.8);
    EXPECT_EQ(img->color.a, 0.5f);
    EXPECT_EQ(a->FadeToState(), 0);
  }
}

TEST_F(TweenTest, TintLoopSwingsBetweenItsColoursAndStopsWhenItsGraphicGoes) {
  Node* n;
  Tween* a = NewTween(&n);
  Image* img = n->AddComponent<Image>();
  const Color from{1, 0, 0, 1}, to{0, 0, 1, 0.5f};
  img->color = from;
  a->TintLoop(0.25f, from, to, "Image", 0);
  table.Frame();
  EXPECT_EQ(a->state_tintloop, 1);
  table.Seconds(0.5);  // a to b takes twice the period
  EXPECT_NEAR(img->color.b, 1, 1e-4);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
  table.Frames(2);
  EXPECT_EQ(a->state_tintloop, -1) << "on its way back";
  EXPECT_LT(img->color.b, 1);

  Destroy(img);
  table.Frames(2);
  EXPECT_EQ(a->state_tintloop, 0);
}

TEST_F(TweenTest, TintLoopOfAnUnknownTypeOrAMissingGraphicNeverStarts) {
  for (const std::string type : {"Sprite", "Text"}) {
    Node* n;
    Tween* a = NewTween(&n);
    n->AddComponent<Image>();
    a->TintLoop(0.25f, {1, 1, 1, 1}, {0, 0, 0, 1}, type, 0);
    table.Frames(3);
    EXPECT_EQ(a->state_tintloop, 0) << type;
  }
}

TEST_F(TweenTest, OwnerStopsTheTintLoopByItsState) {
  Node* n;
  Tween* a = NewTween(&n);
  Text* t = n->AddComponent<Text>();
  t->color = {1, 1, 1, 1};
  a->TintLoop(1, {1, 1, 1, 1}, {0, 0, 0, 1}, "Text", 0);
  table.Frames(10);
  a->state_tintloop = 0;
  const Color held = t->color;
  table.Frames(10);
  EXPECT_EQ(t->color, held);
}

TEST_F(TweenTest, PopLoopPulsesOncePerPeriodForAsLongAsTheNodeLives) {
  Node* n;
  Tween* a = NewTween(&n);
  a->PopLoop(2, 1, 1.2f, 0.9f, 0);
  std::vector<double> starts;
  float minSeen = 1;
  bool atRest = true;
  for (int i = 0; i < 60 * 7; ++i) {
    table.Frame();
    const bool moving = n->localScale.x != 1.0f;
    if (moving && atRest) starts.push_back(table.scene.Time());
    if (!moving && !atRest) {
      EXPECT_NEAR(table.scene.Time() - starts.back(), 0.5, 3 * kFrame) << "pulse length";
    }
    atRest = !moving;
    minSeen = std::min(minSeen, n->localScale.x);
  }
  ASSERT_EQ(starts.size(), 4u);  // at about 0, 2, 4 and 6 s
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 2, 2 * kFrame);
  EXPECT_EQ(minSeen, 0.9f) << "the trough is reached exactly";
}

TEST_F(TweenTest, ShakeLoopSwingsOutAndEndsEveryPulseOnItsBaseAngle) {
  struct Case {
    float base, left, right;  // as given
    float high, low;          // the extremes reached
  };
  // The left extreme is at least the base and the right one at most the base.
  for (Case c : {Case{0, 20, -20, 20, -20}, Case{5, -20, 40, 5, 5}}) {
    Node* n;
    Tween* a = NewTween(&n);
    n->rotation = c.base;
    a->ShakeLoop(1, c.base, c.left, c.right, 0);
    float high = c.base, low = c.base;
    int pulsesEnded = 0;
    for (int i = 0; i < 60 * 3; ++i) {
      const int before = a->ShakeLoopState();
      table.Frame();
      high = std::max(high, n->rotation);
      low = std::min(low, n->rotation);
      if (before == -2 && a->ShakeLoopState() == 0) {
        ++pulsesEnded;
        EXPECT_EQ(n->rotation, c.base);
      }
    }
    EXPECT_EQ(pulsesEnded, 3) << "one pulse a second";
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(low, c.low);
  }
}

TEST_F(TweenTest, RotateByReadsItsStartAngleWhenItsWaitEnds) {
  Node* n;
  Tween* a = NewTween(&n);
  n->rotation = -225;  // the same as 135
  a->RotateBy(0.4f, 360 - 135, 0);
  n->rotation = 135;
  table.Frame();
  EXPECT_EQ(a->RotateByState(), 1);
  table.Frames(12);
  EXPECT_NEAR(n->rotation, 135 + 225 * 12 * kFrame / 0.4f, 1e-2);
  table.Seconds(0.5);
  EXPECT_EQ(n->rotation, 360.0f) << "upright, a whole turn";
  EXPECT_EQ(a->RotateByState(), -1) << "finished";
}

TEST_F(TweenTest, CallsChainOnTheSameComponent) {
  Node* n;
  Tween* a = NewTween(&n);
  Text* t = n->AddComponent<Text>();
  EXPECT_EQ(a->MoveBy(1, {0, 20, 0}, 0)->FadeOut(0.75f, "Text", 0), a);
  table.Seconds(1.1);
  EXPECT_EQ(n->localPosition.y, 20);
  EXPECT_EQ(t->color.a, 0);
}

TEST_F(TweenTest, DeactivationDropsPendingWaitsButKeepsFrameCountedDelays) {
  Node* n;
  Tween* a = NewTween(&n);
  Image* img = n->AddComponent<Image>();
  a->MoveBy(0.1f, {50, 0, 0}, 0.1f);
  a->FadeOut(0.1f, "Image", 0.1f);
  table.Frame();
  n->SetActive(false);
  table.Seconds(1);
  n->SetActive(true);
  table.Seconds(0.4);
  EXPECT_EQ(n->localPosition.x, 0) << "the move's wait was dropped";
  EXPECT_EQ(img->color.a, 0) << "the fade's delay counted on once the node was back";
}

TEST_F(TweenTest, DestroyAfterRemovesOnlyTheComponentAndItsLoopsEndQuietly) {
  Node* n;
  Tween* a = NewTween(&n);
  Ref<Tween> ref(a);
  a->PopLoop(0.2f, 1, 1.2f, 0.9f, 0);
  a->ShakeLoop(0.2f, 0, 10, -10, 0);
  table.Frames(5);
  a->DestroyAfter(0.1f);
  table.Seconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(n->Alive());
  table.Seconds(1);  // the repeat sequences wake and find the component gone
  EXPECT_EQ(n->GetComponent<Tween>(), nullptr);
}

}  // namespace
}  // namespace cardorin
