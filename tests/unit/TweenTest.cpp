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
  // Adds the tween to a child of the test scene and returns it. `out` receives the node, which
  // most tests need because they set its starting transform and read the result from it directly.
  Tween* NewTween(Node** out = nullptr) {
    Node* n = table.Child("Tweened");
    if (out) *out = n;
    return n->AddComponent<Tween>();
  }
  TableScene table;
};

// Both legs run at 4 per second, the speed checked in the loop: 0 to 1.2 takes 0.3 s and 1.2 back
// to 1 takes 0.05 s, which makes the 0.35 s expected at the end.
TEST_F(TweenTest, PopupGrowsToItsPeakThenSettlesExactlyOnItsBase) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0, 1, 1.2f);
  EXPECT_TRUE(a->Running(TweenChannel::Popup)) << "an undelayed pop-up starts at the call";

  float peak = 0;
  int frames = 0, settleFrames = 0;
  // The limit of 100 frames keeps a pop-up that never ends from hanging the test.
  while (a->Running(TweenChannel::Popup) && frames < 100) {
    const float before = n->localScale.x;
    table.Frame();
    ++frames;
    peak = std::max(peak, n->localScale.x);
    if (n->localScale.x < before) ++settleFrames;
    // The step that reaches the peak may be cut short to land on it, so only growing steps that
    // end below 1.2 are held to the full rate.
    if (n->localScale.x > before && peak < 1.2f) {
      EXPECT_NEAR(n->localScale.x - before, 4 * kFrame, 1e-5);
    }
  }
  EXPECT_EQ(peak, 1.2f) << "the grow leg lands exactly on the peak";
  EXPECT_EQ(n->localScale.x, 1.0f);
  EXPECT_EQ(n->localScale.y, 1.0f);
  EXPECT_EQ(n->localScale.z, 1.0f);
  EXPECT_GT(settleFrames, 0) << "a settle leg between grow and rest";
  EXPECT_NEAR(frames * kFrame, 0.35f, 2 * kFrame);
}

// A peak of 0.5 under a base of 1 leaves nothing to settle from, so the scale must end on the base
// and not on the lower peak.
TEST_F(TweenTest, PopupWithPeakBelowBaseGrowsToTheBaseAndStays) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0, 1, 0.5f);
  table.Seconds(1);
  EXPECT_FALSE(a->Running(TweenChannel::Popup));
  EXPECT_EQ(n->localScale.x, 1.0f);
}

TEST_F(TweenTest, DelayedPopupWaitsItsFrameCountedDelay) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0.1f, 0.7f, 1);
  // Five frames are 0.083 s, still inside the 0.1 s delay.
  table.Frames(5);
  EXPECT_EQ(n->localScale.x, 0) << "still waiting";
  table.Frames(2);  // the delay runs out on frame 6 and the first step is taken then
  EXPECT_GT(n->localScale.x, 0);
  EXPECT_TRUE(a->Running(TweenChannel::Popup));
}

TEST_F(TweenTest, DelayedScaleToStopsARunningPopupWhenItsDelayRunsOut) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0.5f, 0.5f, 0.5f};
  a->Popup(0, 1, 1.2f);
  a->ScaleTo(0.2f, 0, 0.05f);  // 2.5 per second, from the scale at the call
  table.Frames(2);
  EXPECT_TRUE(a->Running(TweenChannel::Popup));
  EXPECT_FALSE(a->Running(TweenChannel::ScaleTo));
  table.Frame();  // 3 frames of 1/60 s cover the 0.05 s delay
  EXPECT_FALSE(a->Running(TweenChannel::Popup)) << "stopped on the frame the delay ran out";
  EXPECT_TRUE(a->Running(TweenChannel::ScaleTo));
  // The speed was fixed at 0.5 / 0.2 = 2.5 per second, but the pop-up has raised the scale
  // meanwhile. Even from about 0.7 the way down takes 0.28 s, so half a second is enough.
  table.Seconds(0.5);
  EXPECT_EQ(n->localScale.x, 0.0f) << "scale-to alone, down to its target";
  EXPECT_FALSE(a->Running(TweenChannel::ScaleTo));
}

TEST_F(TweenTest, DelayedScaleToStopsAPopLoop) {
  Node* n;
  Tween* a = NewTween(&n);
  a->PopLoop(2, 1, 1.2f, 0.9f, 0);
  table.Frames(3);
  ASSERT_TRUE(a->Running(TweenChannel::PopLoop));
  // The delay of 0.01 s is shorter than a frame, so it runs out on the next one. It must not be
  // zero here: the stop belongs to a delay running out, and an immediate scale-to leaves a pop-up
  // running.
  a->ScaleTo(0.1f, 0.5f, 0.01f);
  table.Frame();
  EXPECT_FALSE(a->Running(TweenChannel::PopLoop));
  table.Seconds(0.3);
  EXPECT_EQ(n->localScale.x, 0.5f);
}

// The counterpart of the delayed case: without a delay the scale-to stops nothing, and both
// channels add their steps to the same scale until each reaches its own end.
TEST_F(TweenTest, ImmediateScaleToRunsBesideThePopupUntilThePopupEndsOnItsOwn) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localScale = {0, 0, 0};
  a->Popup(0, 1, 1.2f);
  a->ScaleTo(1, 2, 0);
  table.Frame();
  // Both sections stepped the scale: the pop-up by 4/s, then the scale-to by 2/s.
  EXPECT_NEAR(n->localScale.x, 6 * kFrame, 1e-5);
  EXPECT_TRUE(a->Running(TweenChannel::Popup));
  // Starts at 1 because the frame above already moved both channels.
  int bothFrames = 1;
  while (a->Running(TweenChannel::Popup) && bothFrames < 200) {
    table.Frame();
    ++bothFrames;
  }
  EXPECT_GT(bothFrames, 5) << "the pop-up was not stopped by the immediate scale-to";
  EXPECT_TRUE(a->Running(TweenChannel::ScaleTo));
  table.Seconds(2);
  EXPECT_EQ(n->localScale.x, 2.0f);
  EXPECT_FALSE(a->Running(TweenChannel::ScaleTo));
}

// The first frame only ends the wait and the second takes the first step. With no distance to
// cover the speed is zero, so the channel must notice that it has arrived or it would run on for
// ever.
TEST_F(TweenTest, MoveStartsThroughAWaitAndAMoveToItsOwnPositionEndsOnItsFirstStep) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localPosition = {10, 20, 0};
  a->MoveTo(0.5f, {10, 20, 0}, 0);
  EXPECT_FALSE(a->Running(TweenChannel::Move))
      << "even with no delay the move starts on a later frame";
  table.Frame();
  EXPECT_TRUE(a->Running(TweenChannel::Move));
  table.Frame();
  EXPECT_FALSE(a->Running(TweenChannel::Move));
  EXPECT_EQ(n->localPosition, (Vec3{10, 20, 0}));
}

TEST_F(TweenTest, MoveByAdvancesAtItsSpeedAndLandsExactly) {
  Node* n;
  Tween* a = NewTween(&n);
  n->localPosition = {5, 0, 0};
  a->MoveBy(1, {0, 20, 0}, 0);
  table.Frame();  // the wait ends
  // 20 units in one second are a third of a unit a frame, so 30 frames reach 10. The 0.6 s
  // afterwards cover the remaining half second with some to spare.
  for (int i = 1; i <= 30; ++i) {
    table.Frame();
    ASSERT_NEAR(n->localPosition.y, i * 20 * kFrame, 1e-3) << "frame " << i;
  }
  table.Seconds(0.6);
  EXPECT_EQ(n->localPosition, (Vec3{5, 20, 0}));
  EXPECT_FALSE(a->Running(TweenChannel::Move));
}

TEST_F(TweenTest, MoveWorksOutItsSpeedAtTheCallNotWhenItsDelayEnds) {
  Node* n;
  Tween* a = NewTween(&n);
  a->MoveBy(1, {60, 0, 0}, 0.5f);  // 60 units per second, target (60, 0)
  n->localPosition = {30, 0, 0};   // moved by someone else meanwhile
  table.Seconds(0.5);
  EXPECT_TRUE(a->Running(TweenChannel::Move));
  table.Frame();
  // One step at 60 units per second leads from 30 to 31. A speed worked out anew at the end of the
  // delay would be 30 per second and give 30.5, and a target taken then would be 90 instead of 60.
  EXPECT_NEAR(n->localPosition.x, 31, 1e-4);
  table.Seconds(1);
  EXPECT_EQ(n->localPosition.x, 60);
}

TEST_F(TweenTest, FillIsClampedToTheImagesRange) {
  struct Case {
    float target, landed;
  };
  // The first two targets lie outside 0 to 1 and must land on the nearer limit. The channel has to
  // end there as well, since the target as given can never be reached.
  for (Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.25f, 0.25f}}) {
    Node* n;
    Tween* a = NewTween(&n);
    Image* img = n->AddComponent<Image>();
    img->fillAmount = 0.5f;
    a->FillTo(0.5f, c.target, 0);
    table.Seconds(0.6);
    EXPECT_EQ(img->fillAmount, c.landed) << "target " << c.target;
    EXPECT_FALSE(a->Running(TweenChannel::FillTo));
  }
}

TEST_F(TweenTest, FillWithoutAnImageDoesNothing) {
  Node* n;
  Tween* a = NewTween(&n);
  a->FillTo(0.5f, 1, 0);
  EXPECT_FALSE(a->Running(TweenChannel::FillTo));
}

TEST_F(TweenTest, FadeOutOfTheTextFadesTheTextAndOfTheImageLeavesItAlone) {
  struct Case {
    TweenTarget target;
    bool fades;
  };
  // The node carries a Text and no Image, so the second case asks for a graphic that is not there:
  // the text must keep its alpha and the channel must not be running.
  for (const Case& c : {Case{TweenTarget::Text, true}, Case{TweenTarget::Image, false}}) {
    Node* n;
    Tween* a = NewTween(&n);
    Text* t = n->AddComponent<Text>();
    t->color = {0.2f, 0.4f, 0.6f, 0.8f};
    t->enabled = false;
    a->FadeOut(0.4f, c.target, 0);
    table.Frame();
    if (c.fades) {
      // An alpha of 0.8 faded over 0.4 s falls by 2 per second, and an undelayed fade takes its
      // first step in this very frame.
      EXPECT_NEAR(t->color.a, 0.8f - 2 * kFrame, 1e-5);
      EXPECT_TRUE(t->enabled) << "the faded graphic is switched on";
      table.Seconds(0.5);
      EXPECT_EQ(t->color.a, 0);
      EXPECT_EQ(t->color.r, 0.2f) << "only alpha changes";
      EXPECT_FALSE(a->Running(TweenChannel::FadeOut));
      EXPECT_TRUE(n->activeSelf()) << "a fade leaves the node in place";
    } else {
      EXPECT_EQ(t->color.a, 0.8f) << "no image to fade";
      EXPECT_FALSE(a->Running(TweenChannel::FadeOut));
    }
  }
}

// The fade is running straight after the call although there is nothing to fade, so code that
// looks at Running needs one frame before it sees the end.
TEST_F(TweenTest, FadeOutOfAnAlphaAlreadyZeroEndsOnItsFirstStep) {
  Node* n;
  Tween* a = NewTween(&n);
  n->AddComponent<Image>()->color.a = 0;
  a->FadeOut(1, TweenTarget::Image, 0);
  EXPECT_TRUE(a->Running(TweenChannel::FadeOut));
  table.Frame();
  EXPECT_FALSE(a->Running(TweenChannel::FadeOut));
}

TEST_F(TweenTest, FadeToReachesItsAlphaFromEitherSide) {
  for (float from : {0.0f, 1.0f}) {
    Node* n;
    Tween* a = NewTween(&n);
    Image* img = n->AddComponent<Image>();
    img->color.a = from;
    a->FadeTo(0.5f, 0.5f, TweenTarget::Image, 0.1f);
    // Three frames are 0.05 s, half of the delay. The 0.8 s that follow cover the rest of it and
    // the fade of 0.5 s.
    table.Frames(3);
    EXPECT_EQ(img->color.a, from) << "delayed";
    table.Seconds(0.8);
    EXPECT_EQ(img->color.a, 0.5f);
    EXPECT_FALSE(a->Running(TweenChannel::FadeTo));
  }
}

TEST_F(TweenTest, TintLoopSwingsBetweenItsColoursAndStopsWhenItsGraphicGoes) {
  Node* n;
  Tween* a = NewTween(&n);
  Image* img = n->AddComponent<Image>();
  const Color from{1, 0, 0, 1}, to{0, 0, 1, 0.5f};
  img->color = from;
  a->TintLoop(0.25f, from, to, TweenTarget::Image, 0);
  table.Frame();
  EXPECT_TRUE(a->Running(TweenChannel::TintLoop));
  table.Seconds(0.5);  // a to b takes twice the period
  EXPECT_NEAR(img->color.b, 1, 1e-4);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
  table.Frames(2);
  EXPECT_TRUE(a->Running(TweenChannel::TintLoop));
  EXPECT_LT(img->color.b, 1) << "on its way back";

  Destroy(img);
  // The loop has no end of its own, so it has to find out by itself that its image is gone and
  // stop without touching it.
  table.Frames(2);
  EXPECT_FALSE(a->Running(TweenChannel::TintLoop));
}

// The node has an Image but the loop is asked to tint a Text. The channel must not fall back on
// the graphic that is there.
TEST_F(TweenTest, TintLoopOfAMissingGraphicNeverStarts) {
  Node* n;
  Tween* a = NewTween(&n);
  n->AddComponent<Image>();
  a->TintLoop(0.25f, {1, 1, 1, 1}, {0, 0, 0, 1}, TweenTarget::Text, 0);
  table.Frames(3);
  EXPECT_FALSE(a->Running(TweenChannel::TintLoop));
}

TEST_F(TweenTest, ASequenceAwaitingTheMoveResumesOnTheFrameItLands) {
  Node* n;
  Tween* a = NewTween(&n);
  a->MoveBy(0.2f, {0, 20, 0}, 0);
  table.Frame();  // the move starts on the frame after the call
  ASSERT_TRUE(a->Running(TweenChannel::Move));
  Vec3 seen{-1, -1, -1};
  // The lambda captures nothing and takes its pointers as arguments, because a coroutine keeps
  // copies of its parameters, while captures would be lost with the temporary lambda. `seen` must
  // outlive the sequence, which writes to it later.
  table.scene.Start(n, [](Tween* tween, Node* node, Vec3* out) -> Task {
    co_await tween->Finished(TweenChannel::Move);
    *out = node->localPosition;
  }(a, n, &seen));
  // Six frames are 0.1 s, half of the move's 0.2 s, so `seen` must still hold the -1 it was given
  // as a mark for "not yet written".
  table.Frames(6);
  EXPECT_EQ(seen.y, -1) << "still moving";
  table.Seconds(0.5);
  EXPECT_EQ(seen, (Vec3{0, 20, 0})) << "resumed once the move had landed";
}

TEST_F(TweenTest, OwnerStopsTheTintLoop) {
  Node* n;
  Tween* a = NewTween(&n);
  Text* t = n->AddComponent<Text>();
  t->color = {1, 1, 1, 1};
  a->TintLoop(1, {1, 1, 1, 1}, {0, 0, 0, 1}, TweenTarget::Text, 0);
  table.Frames(10);
  a->StopTintLoop();
  // Read after the stop, so any later change of colour could only come from a loop that is still
  // running.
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
    // The exact comparison works as a sign of rest because a pulse must end precisely on its base
    // of 1. A pulse that ended a hair beside it would count as still moving, and the starts would
    // not add up.
    const bool moving = n->localScale.x != 1.0f;
    if (moving && atRest) starts.push_back(table.scene.Time());
    if (!moving && !atRest) {
      EXPECT_NEAR(table.scene.Time() - starts.back(), 0.5, 3 * kFrame) << "pulse length";
    }
    atRest = !moving;
    minSeen = std::min(minSeen, n->localScale.x);
  }
  // Seven seconds hold the starts at 0, 2, 4 and 6, and the last pulse of half a second still ends
  // inside them.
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
      // Running is read on both sides of the frame, so a change from true to false marks the end
      // of a pulse, the moment at which the angle must be back on its base.
      const bool before = a->Running(TweenChannel::ShakeLoop);
      table.Frame();
      high = std::max(high, n->rotation);
      low = std::min(low, n->rotation);
      if (before && !a->Running(TweenChannel::ShakeLoop)) {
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
  // Set after the call but before the wait ends. Starting from 135 the turn ends on 360; had the
  // angle been read at the call it would end on -225 + 225 = 0. Half way, after 12 frames or 0.2
  // s, it stands at 247.5.
  n->rotation = 135;
  table.Frame();
  EXPECT_TRUE(a->Running(TweenChannel::RotateBy));
  table.Frames(12);
  EXPECT_NEAR(n->rotation, 135 + 225 * 12 * kFrame / 0.4f, 1e-2);
  table.Seconds(0.5);
  EXPECT_EQ(n->rotation, 360.0f) << "upright, a whole turn";
  EXPECT_FALSE(a->Running(TweenChannel::RotateBy)) << "finished";
}

TEST_F(TweenTest, CallsChainOnTheSameComponent) {
  Node* n;
  Tween* a = NewTween(&n);
  Text* t = n->AddComponent<Text>();
  // Each call returns the component itself, and the two channels run side by side, so 1.1 s cover
  // the longer of them, the move, with its frame of waiting.
  EXPECT_EQ(a->MoveBy(1, {0, 20, 0}, 0)->FadeOut(0.75f, TweenTarget::Text, 0), a);
  table.Seconds(1.1);
  EXPECT_EQ(n->localPosition.y, 20);
  EXPECT_EQ(t->color.a, 0);
}

TEST_F(TweenTest, DeactivationDropsPendingWaitsButKeepsFrameCountedDelays) {
  Node* n;
  Tween* a = NewTween(&n);
  Image* img = n->AddComponent<Image>();
  a->MoveBy(0.1f, {50, 0, 0}, 0.1f);
  a->FadeOut(0.1f, TweenTarget::Image, 0.1f);
  table.Frame();
  // Both delays are still running at this point. The move waits in a sequence, which is dropped
  // with the deactivation, while the fade counts its delay down frame by frame and goes on from
  // where it stood.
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
  // The Ref is used for the check because it turns false once the component is destroyed, whereas
  // the plain pointer `a` must not be touched after that.
  Ref<Tween> ref(a);
  // Periods of 0.2 s make sure that both loops have a next pulse pending when the component goes
  // away.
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
