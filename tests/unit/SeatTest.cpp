// The seat view: its nodes, the chip heaps, the result sequence of every result with its length,
// sounds, flying chips and win label, the split layout, the clearing, and the spark effect under
// a blackjack badge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameController.h"
#include "SeatView.h"
#include "SparkBurst.h"
#include "TableScene.h"
#include "cardorin/Image.h"
#include "cardorin/Outline.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

using testing::kFrame;
using testing::TableScene;

// Puts seats on a test table, steps time by frames and reads back the node tree, the timing and
// the sounds asked for. Seat() builds a seat whose audio callback appends to played, and At() and
// ChipsNamed() find nodes below it. A result runs either as a sequence, through
// StartSequence(ShowResult()), or at once through ShowResultFirst(). The picture list built here
// decides whether the spark picture is there, which is how the two fixtures differ. Amounts are in
// hundredths, so 2600 shows as $26.00.
std::vector<std::string> SeatPictures(bool withSpark) {
  std::vector<std::string> p = {"Images/common/hand_bg", "Images/common/score_bg",
                                "Images/common/coin_bg", "Images/common/bet_bg",
                                "Fonts/Asap-Regular",    "Fonts/Asap-Bold"};
  for (int d : GameController::kChipDenominations) p.push_back("Images/chips/" + std::to_string(d));
  for (const char* r : {"bust", "lose", "push", "win", "blackjack"})
    p.push_back(std::string("Images/common/t_") + r);
  if (withSpark) p.push_back("Images/effects/spark");
  return p;
}

// One call of the audio callback, recorded when the call is made; the delay is only noted, not
// waited for.
struct Played {
  Effect effect;
  float delay;
};

// The screen height the seats are given: where the house is above a seat.
constexpr float kHouse = 1200;

// Separates the chip sounds from the result sound, since both arrive through the same callback.
bool IsChip(Effect e) {
  return e == Effect::Chip1 || e == Effect::Chip2 || e == Effect::Chip3;
}

class SeatTest : public ::testing::Test {
 protected:
  explicit SeatTest(bool withSpark = false) : table(SeatPictures(withSpark)) {}

  // A seat as the controller builds one.
  SeatView* Seat(int64_t bet, bool withAudio = true) {
    Node* n = GameController::CreateImage("Player", "Images/common/hand_bg", {250, 180},
                                          Color{0, 0, 0, 0.25f}, ImageType::Sliced);
    n->SetParent(table.base);
    SeatView* p = n->AddComponent<SeatView>();
    SeatView::AudioCallback audio;
    // Without audio the callback stays default-constructed, which is the silent seat that one test
    // needs.
    if (withAudio)
      audio = [this](Effect effect, float delay) { played.push_back({effect, delay}); };
    p->InitSeat("0", bet, kHouse, audio);
    return p;
  }
  // Walks the path one child at a time and gives null at the first name not found, so tests can
  // also check that a node is absent. For "Bet/Chips" it finds "Bet", moves from to 4, finds no
  // further slash and takes the rest, "Chips".
  static Node* At(SeatView* p, const std::string& path) {
    Node* n = p->node();
    size_t from = 0;
    while (n && from <= path.size()) {
      const size_t slash = path.find('/', from);
      n = n->FindChild(path.substr(from, slash - from));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return n;
  }
  // Chips are told apart by node name: a stake's chips carry the whole amount added, such as
  // "2600", while chips of a win carry their own denomination, such as "10".
  static std::vector<Node*> ChipsNamed(SeatView* p, const std::string& name) {
    std::vector<Node*> out;
    for (Node* c : At(p, "Bet/Chips")->Children())
      if (c->name == name) out.push_back(c);
    return out;
  }
  static std::string ChipPicture(Node* chip) { return chip->image()->sprite->path; }
  // Runs the result sequence to its end; its length in seconds.
  double RunResult(SeatView* p, ResultType r) {
    Sequence s = p->StartSequence(p->ShowResult(r));
    const double start = table.scene.Time();
    // The limit of 600 frames ends the loop even if the sequence never finishes; the caller then
    // sees a length that is too long instead of a hanging test.
    for (int i = 0; i < 600 && !s.Done(); ++i) table.Frame();
    return table.scene.Time() - start;
  }

  TableScene table;
  // Grows over the whole test, so tests that loop over cases clear it before each new seat.
  std::vector<Played> played;
};

TEST_F(SeatTest, InitBuildsTheBadgeTheStakeAndItsChipHeap) {
  SeatView* p = Seat(2600);
  Node* score = At(p, "Score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->localPosition, (Vec3{0, 110, 0}));
  EXPECT_EQ(score->localScale, (Vec3{0, 0, 0})) << "hidden until it pops up";
  EXPECT_EQ(score->image()->color, (Color{0.75f, 0.75f, 0.75f, 0.75f}));
  EXPECT_EQ(p->ScoreAnimating(), score->GetComponent<Tween>());
  Node* scoreLabel = At(p, "Score/Score Label");
  EXPECT_EQ(scoreLabel->text()->text, "0");
  EXPECT_EQ(scoreLabel->localPosition, (Vec3{-3, 8, 0}));
  ASSERT_NE(scoreLabel->GetComponent<Outline>(), nullptr);
  EXPECT_EQ(scoreLabel->GetComponent<Outline>()->effectColor, (Color{0, 0, 0, 0.5f}));

  EXPECT_EQ(At(p, "Bet")->localPosition, (Vec3{0, -120, 0}));
  EXPECT_EQ(At(p, "Bet")->size, (Vec2{190, 50}));
  EXPECT_EQ(At(p, "Bet/Bet Label")->text()->text, "$26.00");
  ASSERT_NE(At(p, "Bet/Bet Label")->text()->font, nullptr);
  EXPECT_EQ(At(p, "Bet/Bet Label")->text()->font->path, "Fonts/Asap-Regular");
  EXPECT_EQ(At(p, "Bet/Chips")->localPosition, (Vec3{0, -50, 0}));

  // A chip numbered n stands for 100n, so 2600 splits into one 25 (2500) and one 1 (100), the
  // larger first.
  const auto chips = ChipsNamed(p, "2600");
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(ChipPicture(chips[0]), "Images/chips/25");
  EXPECT_EQ(ChipPicture(chips[1]), "Images/chips/1");
  for (Node* c : chips) {
    EXPECT_LT(c->localPosition.Magnitude(), 20);
    EXPECT_EQ(c->localScale, (Vec3{0.7f, 0.7f, 0.7f}));
  }
}

// The new chip is named after the added 1000, not the new total of 3600, which is why it can be
// looked up apart from the "2600" heap.
TEST_F(SeatTest, AddBetShowsTheTotalAndHeapsOnlyTheAddedAmount) {
  SeatView* p = Seat(2600);
  p->AddBet(1000);
  EXPECT_EQ(p->bet(), 3600);
  EXPECT_EQ(At(p, "Bet/Bet Label")->text()->text, "$36.00");
  const auto added = ChipsNamed(p, "1000");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(ChipPicture(added[0]), "Images/chips/10");
  EXPECT_LT(added[0]->localPosition.Magnitude(), 35);
  EXPECT_EQ(At(p, "Bet/Chips")->Children().back(), added[0]) << "drawn over the earlier chips";
}

// The smallest chip here stands for 100, so 99 leaves nothing to heap while the label still shows
// the exact amount.
TEST_F(SeatTest, AmountsBelowACoinMakeNoChips) {
  SeatView* p = Seat(99);
  EXPECT_EQ(At(p, "Bet/Chips")->ChildCount(), 0u);
  EXPECT_EQ(At(p, "Bet/Bet Label")->text()->text, "$0.99");
}

TEST_F(SeatTest, ResultSequencesLastAsLongAsTheirResultNeeds) {
  struct Case {
    ResultType result;
    double seconds;
    std::optional<Effect> sound;
    float chipsEndY;  // where the stake ends, in the bet frame
  };
  const float h = kHouse;
  // With h at 1200, a lost stake ends at 1200, up at the house, and a returned or won one at -600,
  // down towards the player. NONE leaves the chips at their starting -50 and makes no sound.
  const Case cases[] = {
      {ResultType::BUST, 0.9, Effect::Lose, h},
      {ResultType::LOSE, 0.9, Effect::Lose, h},
      {ResultType::PUSH, 0.7, Effect::Lose, -0.5f * h},
      {ResultType::WIN, 1.7, Effect::Win, -0.5f * h},
      {ResultType::BLACKJACK, 1.7, Effect::Blackjack, -0.5f * h},
      {ResultType::NONE, 0.2, std::nullopt, -50},
  };
  for (const Case& c : cases) {
    played.clear();
    SeatView* p = Seat(1000);
    const double took = RunResult(p, c.result);
    EXPECT_GE(took, c.seconds) << ResultTypeLower(c.result);
    // Time moves in whole frames, so the measured length may run over the nominal one by a little;
    // 2.5 frames is the allowance.
    EXPECT_LE(took, c.seconds + 2.5 * kFrame) << ResultTypeLower(c.result);
    if (c.sound) {
      ASSERT_FALSE(played.empty()) << ResultTypeLower(c.result);
      // The result sound has to be the first call and undelayed; chip sounds of a win may follow
      // it in the list.
      EXPECT_EQ(played[0].effect, *c.sound);
      EXPECT_EQ(played[0].delay, 0);
    } else {
      EXPECT_TRUE(played.empty());
    }
    table.Seconds(0.1);
    EXPECT_NEAR(At(p, "Bet/Chips")->localPosition.y, c.chipsEndY, 1e-2)
        << ResultTypeLower(c.result);
    EXPECT_NE(At(p, "Result"), nullptr);
    if (c.result != ResultType::NONE) {
      EXPECT_EQ(At(p, "Bet/Bet Label")->text()->text, "") << ResultTypeLower(c.result);
    }
    Destroy(p->node());
    table.Frame();
  }
}

TEST_F(SeatTest, BlackjackWinsThreeToTwoInChipsFlyingInFromTheHouse) {
  struct Case {
    int64_t stake;
    const char* label;
  };
  // Three to two on 1000 is 1500. On 1001 it is 1501.5, cut to 1501, so the label ends in .01
  // while the chips are the same 10 and 5.
  for (Case c : {Case{1000, "+$15.00"}, Case{1001, "+$15.01"}}) {
    played.clear();
    SeatView* p = Seat(c.stake);
    Sequence s = p->StartSequence(p->ShowResult(ResultType::BLACKJACK));
    // The checks follow the sequence at running times: at 0.2 s the chips are still at the house,
    // at 0.8 s they lie on the heap, at 1.25 s the win label is there, and at 2.35 s it has faded
    // and the 1.7 s sequence is done.
    table.Seconds(0.2);
    const auto ten = ChipsNamed(p, "10");
    const auto five = ChipsNamed(p, "5");
    ASSERT_EQ(ten.size(), 1u) << c.stake;
    ASSERT_EQ(five.size(), 1u) << "1500 of the win shows; the odd hundredth none";
    EXPECT_EQ(ChipPicture(five[0]), "Images/chips/5");
    EXPECT_EQ(ten[0]->localPosition, (Vec3{0, kHouse, 0})) << "at the house";
    std::vector<Played> chipSounds;
    for (auto& pl : played)
      if (IsChip(pl.effect)) chipSounds.push_back(pl);
    ASSERT_EQ(chipSounds.size(), 2u);
    for (auto& pl : chipSounds) EXPECT_EQ(pl.delay, 0.5f);

    table.Seconds(0.6);
    EXPECT_LT(ten[0]->localPosition.Magnitude(), 35) << "landed on the heap";
    table.Seconds(0.45);
    Node* earn = At(p, "Bet/Bet Label/Earn");
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(earn->text()->text, c.label);
    ASSERT_NE(earn->text()->font, nullptr);
    EXPECT_EQ(earn->text()->font->path, "Fonts/Asap-Bold");
    table.Seconds(1.1);
    EXPECT_NEAR(earn->localPosition.y, 20, 1e-4) << "rose 20 units";
    EXPECT_EQ(earn->text()->color.a, 0) << "and faded";
    EXPECT_TRUE(s.Done());
    Destroy(p->node());
    table.Frame();
  }
}

TEST_F(SeatTest, ResultShownFirstIsNotShownOrSoundedAgain) {
  SeatView* p = Seat(1000);
  p->ShowResultFirst(ResultType::BUST);
  ASSERT_EQ(played.size(), 1u);
  table.Seconds(1);
  Sequence s = p->StartSequence(p->ShowResult(ResultType::BUST));
  Node* chips = At(p, "Bet/Chips");
  // Stops half a frame short of 0.2 s, so that stepping in whole frames does not run into the
  // start of the flight.
  table.Seconds(0.2 - kFrame / 2);
  EXPECT_EQ(chips->localPosition.y, -50) << "the stake waits 0.2 s";
  table.Seconds(0.1);
  EXPECT_GT(chips->localPosition.y, -50) << "then flies up";
  table.Seconds(1);
  EXPECT_TRUE(s.Done());
  EXPECT_EQ(played.size(), 1u) << "one lose sound";
  int badges = 0;
  for (Node* c : p->node()->Children()) badges += c->name == "Result";
  EXPECT_EQ(badges, 1);
}

TEST_F(SeatTest, SeatWithoutSoundCallbackBehavesTheSameSilently) {
  SeatView* p = Seat(1000, false);
  EXPECT_GE(RunResult(p, ResultType::WIN), 1.7);
  EXPECT_NE(At(p, "Bet/Bet Label/Earn"), nullptr);
}

TEST_F(SeatTest, SetPositionLaysOutSplitSeats) {
  struct Case {
    Vec3 to;
    Vec3 score, bet, chips;
  };
  // A move along x alone keeps the default layout. With a y offset the bet sits 10 higher and the
  // chips go to the side facing x = 0: +90 for a seat at -150, -90 for one at 150.
  const Case cases[] = {
      {{0, 0, 0}, {0, 110, 0}, {0, -120, 0}, {0, -50, 0}},  // where it is: nothing moves
      {{150, 0, 0}, {0, 110, 0}, {0, -120, 0}, {0, -50, 0}},
      {{-150, 140, 0}, {0, 110, 0}, {0, -110, 0}, {90, 0, 0}},
      {{150, -140, 0}, {0, 110, 0}, {0, -110, 0}, {-90, 0, 0}},
  };
  for (const Case& c : cases) {
    SeatView* p = Seat(1000);
    // 111 differs from the 110 that a real layout writes, so finding it unchanged shows that
    // SetPosition returned without laying out anything.
    p->ScorePosition({0, 111, 0});  // a layout the call must keep when it is a no-op
    if (c.to == Vec3{0, 0, 0}) {
      p->SetPosition(c.to);
      EXPECT_EQ(p->ScorePosition(), (Vec3{0, 111, 0}));
      continue;
    }
    p->ScorePosition({0, 110, 0});
    p->SetPosition(c.to);
    EXPECT_EQ(p->node()->localPosition, c.to);
    EXPECT_EQ(p->ScorePosition(), c.score);
    EXPECT_EQ(p->BetPosition(), c.bet);
    EXPECT_EQ(At(p, "Bet/Chips")->localPosition, c.chips);
  }
}

// The chips end at +600 here, half of 1200 upwards, whereas the result sequence of a win leaves
// them at -600.
TEST_F(SeatTest, WinChipSendsTheStakeUpByHalfTheScreen) {
  SeatView* p = Seat(1000);
  p->WinChip(123456);
  table.Seconds(0.4);
  EXPECT_NEAR(At(p, "Bet/Chips")->localPosition.y, 0.5f * kHouse, 1e-3);
}

TEST_F(SeatTest, ClearResultFadesTheBadgeAndRemovesTheStake) {
  SeatView* p = Seat(1000);
  p->ClearResult();
  table.Frame();
  EXPECT_EQ(At(p, "Bet"), nullptr);
  EXPECT_EQ(p->node()->ChildCount(), 1u) << "only the score badge is left";

  SeatView* q = Seat(1000);
  q->ShowResultFirst(ResultType::LOSE);
  table.Seconds(0.5);
  // The Ref turns false once the image is destroyed, so it can still be tested after the badge is
  // gone, where a plain pointer would dangle.
  Ref<Image> badge = At(q, "Result")->image();
  q->ClearResult();
  table.Frames(3);
  EXPECT_EQ(At(q, "Bet"), nullptr);
  ASSERT_TRUE(badge);
  EXPECT_LT(badge->color.a, 1) << "fading";
  table.Seconds(0.5);
  EXPECT_FALSE(badge) << "gone after 0.5 s";
}

// This fixture loads no spark picture, so Instantiate gives null and the badge must appear without
// a child.
TEST_F(SeatTest, MissingEffectLeavesTheBlackjackBadgeBare) {
  SeatView* p = Seat(1000);
  p->ShowResultFirst(ResultType::BLACKJACK);
  EXPECT_EQ(At(p, "Result")->ChildCount(), 0u);
  EXPECT_EQ(SparkBurst::Instantiate(p->node()), nullptr);
}

class SeatWithSparkTest : public SeatTest {
 protected:
  SeatWithSparkTest() : SeatTest(true) {}
};

TEST_F(SeatWithSparkTest, BlackjackBadgeBurstsIntoSparksThatFadeAndGo) {
  SeatView* p = Seat(1000);
  p->ShowResultFirst(ResultType::BLACKJACK);
  Node* effect = At(p, "Result/PreFabParticle");
  ASSERT_NE(effect, nullptr);
  Ref<Node> ref(effect);
  ASSERT_EQ(effect->ChildCount(), static_cast<size_t>(SparkBurst::kSparks));
  Node* spark = effect->Child(0);
  EXPECT_EQ(spark->image()->sprite->path, "Images/effects/spark");
  EXPECT_FALSE(spark->image()->raycastTarget);
  table.Seconds(0.3);
  EXPECT_GT(spark->localPosition.Magnitude(), 20) << "flying out";
  EXPECT_LT(spark->image()->color.a, 1);
  // With the 0.3 s already run, this passes the end of the effect's lifetime, so the effect node
  // must be gone while its parent badge remains.
  table.Seconds(SparkBurst::kLifetime);
  EXPECT_FALSE(ref);
  EXPECT_NE(At(p, "Result"), nullptr) << "the badge stays";
  // The new badge is read as the seat's last child, because the blackjack badge shown before it
  // also goes by "Result".
  p->ShowResultFirst(ResultType::WIN);
  EXPECT_EQ(p->node()->Children().back()->ChildCount(), 0u) << "sparks only for a blackjack";
}

}  // namespace
}  // namespace cardorin
