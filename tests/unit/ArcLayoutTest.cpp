// The arc of the button rows and the labeled deal button.
#include <gtest/gtest.h>

#include "ArcLayout.h"
#include "LabeledButton.h"
#include "TableScene.h"
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

using testing::TableScene;

// Pins the curve point by point with the row in the middle, so a chip's own x is its distance u.
// Doubling u roughly quadruples the height (80 gives 1.9, 160 gives 7.5, 320 gives 29.7), until
// the cap of 95 holds it.
TEST(ChipBoardTest, ChildrenSitOnTheArcByTheirDistanceFromTheMiddle) {
  struct Case {
    float u, height;
  };
  const Case cases[] = {{0, 0},       {80, 1.9f},   {-80, 1.9f},  {160, 7.5f},
                        {240, 16.7f}, {320, 29.7f}, {400, 46.3f}, {480, 66.4f},
                        {560, 90.0f}, {576, 95},    {1000, 95},   {-1000, 95}};
  TableScene table;
  Node* row = table.Child("ChipBoard Panel");
  row->AddComponent<ArcLayout>();
  for (const Case& c : cases) table.Child("Chip", row)->localPosition = {c.u, 0, 0};
  table.Frame();
  // The chips were added in table order, so child i belongs to case i. A case inserted further up
  // also shifts the fixed indexes 1, 2 and 10 used below.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(row->Child(i)->localPosition.y, cases[i].height, 0.05f) << "u = " << cases[i].u;
  EXPECT_EQ(row->Child(1)->localPosition.y, row->Child(2)->localPosition.y) << "symmetric";
  EXPECT_EQ(row->Child(0)->localPosition.y, 0);
  EXPECT_EQ(row->Child(10)->localPosition.y, 95) << "capped";
}

// The distance is the row's x plus the chip's x, here 160 + 0. It is worked out again on the
// second frame, so a y set on the chip in between does not last.
TEST(ChipBoardTest, TheArcFollowsTheRowAndOverridesOtherChanges) {
  TableScene table;
  Node* row = table.Child("ButtonBoard");
  row->AddComponent<ArcLayout>();
  Node* chip = table.Child("Chip", row);
  chip->localPosition = {0, 0, 0};
  table.Frame();
  EXPECT_EQ(chip->localPosition.y, 0);

  row->localPosition.x = 160;  // scrolled: the chip is now 160 units from the middle
  // The y of 40 and the z of 7 are there to be overwritten, by the arc height and by 0.
  chip->localPosition = {0, 40, 7};
  table.Frame();
  EXPECT_NEAR(chip->localPosition.y, ArcLayout::ArcHeight(160), 1e-5);
  EXPECT_NEAR(chip->localPosition.y, 7.5f, 0.05f);
  EXPECT_EQ(chip->localPosition.z, 0);
  EXPECT_EQ(chip->localPosition.x, 0) << "x is the child's own";
}

// Image and Button go on the node before LabeledButton::Init, which is handed just the label and
// picks up the button itself. The scene is given two pictures, so a path outside that list counts
// as missing.
class LabeledButtonTest : public ::testing::Test {
 protected:
  LabeledButtonTest() : table({"Images/common/bt_circle_red", "Images/common/bt_circle_blue"}) {
    Node* n = table.Child("Deal Button");
    image = n->AddComponent<Image>();
    button = n->AddComponent<Button>();
    Node* labelNode = table.Child("Deal Label", n);
    label = labelNode->AddComponent<Text>();
    label->text = "DEAL";
    label->fontSize = 36;
    deal = n->AddComponent<LabeledButton>()->Init(label, nullptr);
  }
  TableScene table;
  Image* image;
  Button* button;
  Text* label;
  LabeledButton* deal;
};

TEST_F(LabeledButtonTest, InitGathersTheButtonItsLabelAndANewTween) {
  EXPECT_EQ(deal->label(), label);
  EXPECT_EQ(deal->button(), button);
  ASSERT_NE(deal->animating(), nullptr);
  EXPECT_EQ(deal->animating()->node(), deal->node());
}

TEST_F(LabeledButtonTest, SetLabelKeepsTheFontSizeForZero) {
  deal->SetLabel("REBET", 0);
  EXPECT_EQ(label->text, "REBET");
  EXPECT_EQ(label->fontSize, 36);
  // A size of zero keeps the 36 in the overload with a color too, while the text and the color do
  // change.
  deal->SetLabel("DEAL", Color{1, 1, 1, 0.75f}, 0);
  EXPECT_EQ(label->text, "DEAL");
  EXPECT_EQ(label->color, (Color{1, 1, 1, 0.75f}));
  EXPECT_EQ(label->fontSize, 36);
  deal->SetLabel("DEAL", 28);
  EXPECT_EQ(label->fontSize, 28);
}

TEST_F(LabeledButtonTest, InteractableAndPictureChangeReachTheButton) {
  deal->SetInteractable(false);
  EXPECT_FALSE(button->interactable);
  deal->SetInteractable(true);
  EXPECT_TRUE(button->interactable);

  deal->ChangeButtonImage("Images/common/bt_circle_blue");
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path, "Images/common/bt_circle_blue");
  deal->ChangeButtonImage("Images/common/no_such_picture");
  EXPECT_EQ(image->sprite->path, "Images/common/bt_circle_blue")
      << "a missing picture keeps the old";
}

TEST_F(LabeledButtonTest, TheDealButtonMovesThroughItsTween) {
  deal->animating()->MoveTo(0.5f, {240, -160, 0}, 0);
  // Runs 0.1 s longer than the move of 0.5 s, so the tween has ended and the position can be
  // compared exactly.
  table.Seconds(0.6);
  EXPECT_EQ(deal->node()->localPosition, (Vec3{240, -160, 0}));
}

}  // namespace
}  // namespace cardorin
