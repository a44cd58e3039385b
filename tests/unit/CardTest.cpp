// The card view: its pictures, the deal's slide and spin, and the flip and check steps, also
// with uneven frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card.h"
#include "TableScene.h"
#include "cardorin/Image.h"

namespace cardorin {
namespace {

using testing::kFrame;
using testing::TableScene;

// Card tests run on a scene that knows three faces and the back. Cards are made through
// MakeCard(), and time passes only when a test asks the table for frames.
class CardTest : public ::testing::Test {
 protected:
  CardTest()
      : table(
            {"Images/cards/01_1", "Images/cards/13_4", "Images/cards/10_2", "Images/cards/back"}) {}

  // A card as the controller makes it: at the shoe, turned to 135 degrees.
  Card* MakeCard(int32_t code, Vec3 at = {200, 300, 0}) {
    Node* n = table.Child("Card");
    n->localPosition = at;
    n->rotation = 135;
    return n->AddComponent<Card>()->Init(code);
  }
  static Node* Front(Card* c) { return c->node()->FindChild("Front"); }
  static Node* Rare(Card* c) { return c->node()->FindChild("Rare"); }
  // Both children are active on a new card and the back covers the face, so a card is face up only
  // once Rare is switched off.
  static bool FaceUp(Card* c) { return Front(c)->activeSelf() && !Rare(c)->activeSelf(); }

  TableScene table;
};

TEST_F(CardTest, InitBuildsTheFaceUnderTheBack) {
  struct Case {
    int32_t code;
    const char* face;
  };
  // The code holds the two numbers of the picture name in reverse order: 413 / 100 is 4 and 413 %
  // 100 is 13, which gives 13_4. The second is padded to two digits, so 101 gives 01_1.
  for (Case c : {Case{101, "Images/cards/01_1"}, Case{413, "Images/cards/13_4"},
                 Case{210, "Images/cards/10_2"}}) {
    Card* card = MakeCard(c.code);
    EXPECT_EQ(card->type(), c.code);
    EXPECT_FALSE(card->open());
    EXPECT_FALSE(card->dealt());
    ASSERT_EQ(card->node()->ChildCount(), 2u);
    Node* front = card->node()->Child(0);
    Node* rare = card->node()->Child(1);
    EXPECT_EQ(front->name, "Front");
    EXPECT_EQ(rare->name, "Rare") << "the back is the later sibling, drawn on top";
    ASSERT_NE(front->image()->sprite, nullptr);
    EXPECT_EQ(front->image()->sprite->path, c.face);
    EXPECT_EQ(rare->image()->sprite->path, "Images/cards/back");
    EXPECT_EQ(front->image()->type, ImageType::Sliced);
    EXPECT_EQ(front->size, (Vec2{40, 60})) << "native size";
    EXPECT_EQ(front->localScale, (Vec3{1.1f, 1.1f, 1.1f}));
    EXPECT_TRUE(front->activeSelf());
    EXPECT_TRUE(rare->activeSelf());
    EXPECT_NE(card->animating(), nullptr);
  }
}

TEST_F(CardTest, DealSlidesToItsPlaceAndTurnsUpright) {
  struct Case {
    int32_t index;
    bool open;
    float x;
  };
  // Cards lie 15 units apart, so index 3 ends at 45. Whether the card is dealt open changes the
  // side shown, not the motion.
  for (Case c : {Case{0, true, 0}, Case{1, false, 15}, Case{3, true, 45}}) {
    Card* card = MakeCard(101);
    card->Deal(c.index, c.open);
    EXPECT_TRUE(card->dealt());
    EXPECT_EQ(FaceUp(card), c.open) << "an open deal shows the face at once";
    EXPECT_EQ(card->getPosition(), (Vec3{200, 300, 0})) << "the motions start on a later frame";
    table.Seconds(0.45);
    // The move ends within a hair of its target (its exit test is a squared distance).
    EXPECT_NEAR(card->getPosition().x, c.x, 1e-4);
    EXPECT_NEAR(card->getPosition().y, 0, 1e-4);
    EXPECT_FALSE(card->animating()->Running(TweenChannel::Move));
    // The spin from 135 degrees ends on 360 exactly and is not folded back to 0.
    EXPECT_EQ(card->node()->rotation, 360.0f);
    EXPECT_EQ(FaceUp(card), c.open);
  }
}

// A flip lasts 0.5 s in quarters of 0.125 s. The card slides left at 400 units a second for two
// quarters and back for two; its width shrinks to 0 in the second and grows again in the third, so
// the change of side at 0.25 s is not seen.
TEST_F(CardTest, FlipTurnsTheFaceUpAtItsNarrowestAndEndsWhereItStarted) {
  Card* card = MakeCard(413, {30, 0, 0});
  card->Flip();
  bool turned = false;
  float lowest = 30;
  // The limit of 60 frames ends the loop if the flip never does; the check after it then fails.
  for (int i = 0; i < 60 && card->flipping(); ++i) {
    const float before = card->timer_;
    table.Frame();
    lowest = std::min(lowest, card->node()->localPosition.x);
    if (!turned && FaceUp(card)) {
      turned = true;
      EXPECT_EQ(card->timer_, 0.25f) << "the face turns on the frame that reaches 0.25";
      EXPECT_EQ(card->node()->localScale.x, 0);
      EXPECT_LT(before, 0.25f);
    }
  }
  EXPECT_TRUE(turned);
  EXPECT_FALSE(card->flipping());
  EXPECT_NEAR(lowest, -70, 1e-3) << "slides exactly 100 units to the left";
  EXPECT_EQ(card->node()->localScale, (Vec3{1, 1, 1}));
  // The last quarter is not cut off at 0.5 s, so the card may come to rest up to one frame's slide
  // right of its start, but not left of it.
  EXPECT_GE(card->node()->localPosition.x, 30 - 1e-3);
  EXPECT_LE(card->node()->localPosition.x, 30 + 400 * kFrame);
}

TEST_F(CardTest, FlipStepsWithUnevenFrames) {
  struct Step {
    float dt;
    float timer, x, scaleX;
    bool faceUp;
  };
  // Quarters 2 and 3 stop the timer at their ends; 1 and 4 do not.
  const Step steps[] = {
      {0.1f, 0.1f, -40, 1, false},    // quarter 1
      {0.05f, 0.15f, -60, 1, false},  // still quarter 1, overshooting into 2
      {0.2f, 0.25f, -100, 0, true},   // quarter 2, stopped at 0.25: the face turns up
      {0.01f, 0.26f, -96, 0.08f, true},
      {0.3f, 0.375f, -50, 1, true},  // quarter 3, stopped at 0.375
      {0.2f, 0.575f, 30, 1, true},   // quarter 4 runs past the end
      {0.1f, 0.575f, 30, 1, true},   // the end: nothing moves
  };
  Card* card = MakeCard(101, {0, 0, 0});
  card->Flip();
  for (const Step& s : steps) {
    table.Frame(s.dt);
    EXPECT_NEAR(card->timer_, s.timer, 1e-5) << "dt " << s.dt;
    EXPECT_NEAR(card->node()->localPosition.x, s.x, 1e-3) << "dt " << s.dt;
    EXPECT_NEAR(card->node()->localScale.x, s.scaleX, 1e-5) << "dt " << s.dt;
    EXPECT_EQ(FaceUp(card), s.faceUp) << "dt " << s.dt;
  }
  EXPECT_FALSE(card->flipping());
}

TEST_F(CardTest, SecondFlipDuringAFlipIsIgnored) {
  Card* card = MakeCard(101, {0, 0, 0});
  card->Flip();
  table.Seconds(0.3);
  card->Flip();
  // That makes 0.55 s in all. Had the second call started the flip over, it would run until 0.8 s.
  table.Seconds(0.25);
  EXPECT_FALSE(card->flipping()) << "one flip of 0.5 s";
}

TEST_F(CardTest, CheckSqueezesAndReleasesWithLongFrames) {
  Card* card = MakeCard(101);
  card->Check();
  // A long frame finishes one step of the check and no more: narrow to 0.5, back to 1, and only
  // then the end, so it takes three frames however long they are.
  table.Frame(0.3f);
  EXPECT_EQ(card->node()->localScale.x, 0.5f);
  table.Frame(0.3f);
  EXPECT_EQ(card->node()->localScale.x, 1);
  EXPECT_TRUE(card->checking());
  table.Frame(0.3f);
  EXPECT_FALSE(card->checking());
  EXPECT_EQ(card->node()->localScale, (Vec3{1, 1, 1}));
  EXPECT_FALSE(FaceUp(card)) << "a check does not turn the card";
}

TEST_F(CardTest, CheckDuringAFlipRestartsTheFlipAndThenEndsAtOnce) {
  Card* card = MakeCard(101, {0, 0, 0});
  card->Flip();
  table.Seconds(0.3);
  card->Check();
  // Check() sets the timer back to 0, and the flip runs on that same timer, so the flip begins
  // again although 0.3 s of it had passed.
  EXPECT_EQ(card->timer_, 0);
  int flipFrames = 0;
  while (card->flipping() && flipFrames < 100) {
    table.Frame();
    ++flipFrames;
    EXPECT_TRUE(card->checking()) << "the check waits behind the flip";
  }
  EXPECT_NEAR(flipFrames * kFrame, 0.5f, 3 * kFrame) << "the flip ran again from its start";
  // One more frame is enough for the waiting check to end, with the card at full size.
  table.Frame();
  EXPECT_FALSE(card->checking());
  EXPECT_EQ(card->node()->localScale, (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace cardorin
