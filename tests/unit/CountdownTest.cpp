// The countdown: its text (including a day or more), its once-a-second refresh, its single
// expiry, the gauge, and Reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableScene.h"
#include "cardorin/Countdown.h"
#include "cardorin/Image.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

using testing::TableScene;

// Places a countdown and its label in a test scene whose clock moves only when a test advances it
// or runs frames.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    Node* n = table.Child("Bonus Button");
    label = table.Child("Time", n)->AddComponent<Text>();
    // A marker text, so that a test can tell a label that was never written from one that was
    // emptied.
    label->text = "unchanged";
    timer = n->AddComponent<Countdown>();
  }
  // Counts from the test clock's present time, so a negative value gives a target that has already
  // passed.
  DateTime In(double seconds) { return table.clock().UtcNow().AddSeconds(seconds); }
  Countdown::Callback Count() {
    return [this](Node* n) { calls.push_back(n); };
  }

  TableScene table;
  Text* label;
  Countdown* timer;
  std::vector<Node*> calls;
};

constexpr int64_t kFourHours = 4 * kTicksPerHour;

TEST(TimerTextTest, FirstEightCharactersOfTheSpansStandardForm) {
  struct Case {
    int64_t ticks;
    const char* text;
  };
  // Eight characters hold a time below one day and cut off any fraction. From one day on, the day
  // count takes up room: 1.02:03:00 is cut to "1.02:03:" and 12.05:00:00 to "12.05:00".
  const Case cases[] = {
      {4 * kTicksPerHour, "04:00:00"},
      {(3 * 3600 + 59 * 60 + 59) * kTicksPerSecond + 6'000'000, "03:59:59"},  // fraction cut
      {kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute, "1.02:03:"},
      {12 * kTicksPerDay + 5 * kTicksPerHour, "12.05:00"},
      {1, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Countdown::TimeLeftText(c.ticks), c.text);
}

TEST_F(TimerTest, TargetAlreadyReachedCallsBackAtOnceAndLeavesTheLabel) {
  timer->SetTimer("DailyBonus", In(-1), kFourHours, Count(), label, nullptr, "", "");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], timer->node());
  EXPECT_EQ(timer->state(), Countdown::State::Reached);
  EXPECT_EQ(label->text, "unchanged");
  table.Seconds(2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimerTest, ShowsTheTimeLeftAtOnceThenRefreshesOncePerUtcSecond) {
  table.clock().AdvanceSeconds(0.5);  // mid-second, so the first refresh comes after 0.5 s
  timer->SetTimer("DailyBonus", In(4 * 3600), kFourHours, Count(), label, nullptr, "", "");
  EXPECT_EQ(label->text, "04:00:00");
  EXPECT_EQ(timer->state(), Countdown::State::Counting);
  std::vector<std::string> shown = {label->text};
  std::vector<int> changedOnFrame;
  // 180 frames make three seconds. Starting half a second in, the UTC second turns near frames 30,
  // 90 and 150, which gives three changes.
  for (int i = 1; i <= 60 * 3; ++i) {
    table.Frame();
    if (shown.back() != label->text) {
      shown.push_back(label->text);
      changedOnFrame.push_back(i);
    }
  }
  const std::vector<std::string> expected = {"04:00:00", "03:59:59", "03:59:58", "03:59:57"};
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(changedOnFrame.size(), 3u);
  EXPECT_NEAR(changedOnFrame[0], 30, 1) << "the first frame of the next UTC second";
  EXPECT_NEAR(changedOnFrame[1], 90, 1);
  EXPECT_TRUE(calls.empty());
}

// The clock runs on between a frame's Update and the host's question of when to wake: a second
// that began in between must be due at once, or the window would sleep past it.
TEST_F(TimerTest, ASecondThatBeganAfterTheFramesUpdateIsDueAtOnce) {
  table.clock().AdvanceSeconds(0.5);
  timer->SetTimer("DailyBonus", In(4 * 3600), kFourHours, Count(), label, nullptr, "", "");
  EXPECT_NEAR(timer->NextChangeIn(), 0.5, 1e-6);
  table.clock().AdvanceSeconds(0.4999);
  timer->Update(0);
  // 3:59:59.5001 is left by now, but the label waits for the UTC second to turn and not for its
  // own value to change.
  EXPECT_EQ(label->text, "04:00:00");
  table.clock().AdvanceSeconds(0.0002);  // the frame drew across the second's start
  EXPECT_EQ(timer->NextChangeIn(), 0);
  timer->Update(0);
  EXPECT_EQ(label->text, "03:59:59");
  // The clock stands 0.0001 s into the new second, so the next change is 0.9999 s away.
  EXPECT_NEAR(timer->NextChangeIn(), 0.9999, 1e-6);
}

TEST_F(TimerTest, PrefixAndPostfixSurroundTheTime) {
  timer->SetTimer("Shop", In(90), 0, nullptr, label, nullptr, "FREE IN ", "!");
  EXPECT_EQ(label->text, "FREE IN 00:01:30!");
}

TEST_F(TimerTest, ExpiryEmptiesTheLabelFillsTheGaugeAndCallsBackOnce) {
  Image* gauge = table.Child("Gauge")->AddComponent<Image>();
  gauge->fillAmount = 0.3f;
  // With the start at 0.5 and the target at 2.5, the refresh at 1.0 shows 1.5 s left as "00:00:01"
  // and the one at 2.0 shows 0.5 s as "00:00:00". The refresh at 3.0 is the first past the target,
  // so the expiry happens there.
  table.clock().AdvanceSeconds(0.5);
  timer->SetTimer("DailyBonus", In(2), 0, Count(), label, gauge, "", "");
  EXPECT_EQ(gauge->fillAmount, 0.3f) << "a period of 0 leaves the gauge alone while counting";
  table.Seconds(1);
  EXPECT_EQ(label->text, "00:00:01");
  EXPECT_EQ(gauge->fillAmount, 0.3f);
  table.Seconds(1);
  EXPECT_EQ(label->text, "00:00:00") << "the target passed, but its second has not yet ended";
  EXPECT_TRUE(calls.empty());
  table.Seconds(0.6);
  EXPECT_EQ(label->text, "");
  // Expiry fills the gauge even though a period of 0 kept it still during the count.
  EXPECT_EQ(gauge->fillAmount, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], timer->node());
  label->text = "later";
  table.Seconds(3);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(label->text, "later") << "nothing more after the expiry";
}

TEST_F(TimerTest, GaugeShowsTheElapsedPartOfThePeriod) {
  Image* gauge = table.Child("Gauge")->AddComponent<Image>();
  timer->SetTimer("DailyBonus", In(3600), kFourHours, nullptr, label, gauge, "", "");
  // One hour of the four is left, so the elapsed part is 1 - 1/4 = 0.75.
  EXPECT_FLOAT_EQ(gauge->fillAmount, 0.75f);
}

TEST_F(TimerTest, ResetAfterExpiryCountsAgainWithEverythingItHad) {
  timer->SetTimer("DailyBonus", In(1), kFourHours, Count(), label, nullptr, "", "");
  table.Seconds(2);
  ASSERT_EQ(calls.size(), 1u);
  // Reset takes only the new target. The tag, label and callback given to SetTimer are used again,
  // so they must still be valid.
  timer->Reset(In(4 * 3600));
  EXPECT_EQ(timer->state(), Countdown::State::Counting);
  EXPECT_EQ(timer->tag(), "DailyBonus");
  EXPECT_EQ(label->text, "04:00:00");
  // The clock jumps to the target without a frame, so the expiry is noticed only in the Frame that
  // follows.
  table.clock().AdvanceSeconds(4 * 3600);
  table.Frame();
  EXPECT_EQ(calls.size(), 2u) << "the same callback";
  EXPECT_EQ(label->text, "");
}

TEST_F(TimerTest, ResetOfATimerNeverSetDoesNothing) {
  timer->Reset(In(60));
  EXPECT_EQ(timer->state(), Countdown::State::Unset);
  EXPECT_EQ(label->text, "unchanged");
  table.Seconds(2);
  EXPECT_EQ(label->text, "unchanged");
}

TEST_F(TimerTest, AnInactiveTimerShowsTheRightTimeOnItsFirstFrameBack) {
  timer->SetTimer("DailyBonus", In(600), kFourHours, nullptr, label, nullptr, "", "");
  timer->node()->SetActive(false);
  table.clock().AdvanceSeconds(120);
  table.Frames(3);
  // An inactive node is not updated, so the label keeps its old text although the clock has moved
  // two minutes.
  EXPECT_EQ(label->text, "00:10:00");
  timer->node()->SetActive(true);
  table.Frame();
  // 600 - 120 leaves 480 s, and the four frames run since then take it just below eight minutes.
  EXPECT_EQ(label->text, "00:07:59");
}

}  // namespace
}  // namespace cardorin
