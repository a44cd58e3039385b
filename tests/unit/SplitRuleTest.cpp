// Split acts only on a pair in play with room for another hand, whatever calls it.
#include <gtest/gtest.h>

#include "GameSession.h"

namespace cardorin {
namespace {

using testing::GameSession;

TEST(SplitRuleTest, SplitRefusesAndLogsAHandThatIsNoPair) {
  GameSession s;  // a new player: five coins are staked
  s.gc().round.RigShoe({102, 107, 208, 303});
  s.gc().Deal();
  s.Wait(2.5);
  ASSERT_EQ(s.gc().round.Stage(), RoundStage::PLAYER_DEAL);
  const int64_t cash = s.gc().wallet.Cash();
  s.gc().Split();
  EXPECT_EQ(s.gc().round.Seats().size(), 1u);
  EXPECT_EQ(s.gc().wallet.Cash(), cash);
  EXPECT_TRUE(s.Logged("Split ignored: the hand in play is not a pair that can be split."));
}

}  // namespace
}  // namespace cardorin
